#include "platform/autoplay/finger.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace autoplay {

using Kind = engine::Input::Event::Kind;

Finger::Finger(engine::World& world) : world_(world) {}

void Finger::BeginGesture() {
  // A gesture right after another needs the finger up in between, or the game sees one long
  // touch; after a rest it is up already.
  if (!queue_.empty() && queue_.back().restSeconds < 0) Idle(kGapFrames);
}

void Finger::Frame(Kind kind, engine::Vec2 at) {
  queue_.push_back(Entry{engine::Input::Event{kind, at}});
}

void Finger::Idle(int frames) {
  for (int i = 0; i < frames; ++i) queue_.push_back(Entry{});
}

void Finger::Tap(engine::Vec2 at, int taps) {
  for (int i = 0; i < taps; ++i) {
    BeginGesture();
    Frame(Kind::Down, at);
    Idle(kTapFrames - 1);
    Frame(Kind::Up, at);
  }
}

void Finger::Swipe(engine::Vec2 from, engine::Vec2 to) {
  BeginGesture();
  Frame(Kind::Down, from);
  for (int i = 1; i <= kSwipeMoves; ++i)
    Frame(Kind::Move, from + (to - from) * (static_cast<float>(i) / kSwipeMoves));
  Frame(Kind::Up, to);
}

void Finger::Drag(const std::vector<engine::Vec2>& path, float pace) {
  if (path.empty()) return;
  BeginGesture();
  Frame(Kind::Down, path.front());
  const float perFrame = std::max(pace, 1.0f) * static_cast<float>(kFrameSeconds);
  for (size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 from = path[i - 1], to = path[i];
    // Each leg in whole frames, ending exactly on its corner.
    const int moves =
        std::max(1, static_cast<int>(std::ceil(engine::Vec2::Distance(from, to) / perFrame)));
    for (int m = 1; m <= moves; ++m)
      Frame(Kind::Move, from + (to - from) * (static_cast<float>(m) / moves));
  }
  Frame(Kind::Up, path.back());
}

void Finger::Hold(engine::Vec2 at, double seconds) {
  BeginGesture();
  Frame(Kind::Down, at);
  Idle(std::max(0, static_cast<int>(std::lround(seconds / kFrameSeconds)) - 1));
  Frame(Kind::Up, at);
}

void Finger::Rest(double seconds) {
  if (seconds <= 0) return;
  Entry rest;
  rest.restSeconds = seconds;
  queue_.push_back(rest);
}

void Finger::Push(const engine::Input::Event& event) {
  engine::Input& input = world_.input();
  switch (event.kind) {
    case Kind::Down:
      input.PushPointerDown(event.position);
      down_ = true;
      break;
    case Kind::Move:
      input.PushPointerMove(event.position);
      break;
    case Kind::Up:
      input.PushPointerUp(event.position);
      down_ = false;
      break;
  }
  last_ = event.position;
  pushedThisFrame_ = true;
}

void Finger::BeforeFrame() {
  pushedThisFrame_ = false;
  const double now = world_.time().unscaledTime();
  // Rests take no frame of their own: once one is over, the next frame's entry plays at once.
  while (!queue_.empty() && queue_.front().restSeconds >= 0) {
    Entry& rest = queue_.front();
    if (rest.restUntil < 0) rest.restUntil = now + rest.restSeconds;
    if (now < rest.restUntil) return;
    queue_.pop_front();
  }
  if (queue_.empty()) return;
  const Entry entry = queue_.front();
  queue_.pop_front();
  if (entry.event) Push(*entry.event);
  else pushedThisFrame_ = true;  // a frame of the gesture with the finger still
}

void Finger::Lift() {
  queue_.clear();
  if (!down_) return;
  world_.input().PushPointerUp(last_);
  down_ = false;
  pushedThisFrame_ = true;
}

}  // namespace autoplay
