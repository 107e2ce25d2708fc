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

void Input::PushBackKey() {
  std::lock_guard lock(mutex_);
  pending_.push_back({Event::Kind::Back, Vec2{}});  // no position: may run off the main thread
}

std::vector<Input::Event> Input::BeginFrame() {
  std::vector<Event> events;
  {
    std::lock_guard lock(mutex_);
    events.swap(pending_);
  }
  // Press, release and back last one frame; "held" and the position carry over until the
  // router says otherwise.
  down_ = false;
  up_ = false;
  back_ = false;
  return events;
}

void Input::SetFrameState(bool down, bool held, bool up, bool back, Vec2 position) {
  down_ = down;
  held_ = held;
  up_ = up;
  back_ = back;
  position_ = position;
}

}  // namespace engine
