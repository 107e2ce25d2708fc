#include "platform/engine/input.h"

#include <utility>

namespace engine {

void Input::PushPointerDown(Vec2 screen) {
  std::lock_guard lock(mutex_);
  pending_.push_back({Event::Kind::Down, screen});
}

void Input::PushPointerMove(Vec2 screen) {
  std::lock_guard lock(mutex_);
  pending_.push_back({Event::Kind::Move, screen});
}

void Input::PushPointerUp(Vec2 screen) {
  std::lock_guard lock(mutex_);
  pending_.push_back({Event::Kind::Up, screen});
}

void Input::PushBackKeyDown() {
  std::lock_guard lock(mutex_);
  pendingBack_.push_back(true);
}

void Input::PushBackKeyUp() {
  std::lock_guard lock(mutex_);
  pendingBack_.push_back(false);
}

std::vector<Input::Event> Input::BeginFrame() {
  std::vector<Event> events;
  std::vector<bool> back;
  {
    std::lock_guard lock(mutex_);
    events.swap(pending_);
    back.swap(pendingBack_);
  }
  // Press, release and the back key's edges last one frame; "held" and the position carry over
  // until the router (or the key) says otherwise.
  down_ = false;
  up_ = false;
  backDown_ = false;
  backUp_ = false;
  for (const bool pressed : back) {
    // A phone repeats the key while it is held, and a release can come without its press (the
    // key went down in another window): neither is a new press or a release of this game's.
    if (pressed == backHeld_) continue;
    backHeld_ = pressed;
    if (pressed) backPressTaken_ = backTaken_;
    if (backTaken_ || backPressTaken_) {
      if (!pressed) backPressTaken_ = false;
      continue;
    }
    (pressed ? backDown_ : backUp_) = true;
  }
  return events;
}

void Input::SetFrameState(bool down, bool held, bool up, Vec2 position) {
  down_ = down;
  held_ = held;
  up_ = up;
  position_ = position;
}

}  // namespace engine
