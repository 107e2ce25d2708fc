#pragma once
// The bot's finger: gestures turned into pointer events, queued frame by frame into the world's
// input, the way a child's finger touches the screen (one pointer, a press held for a few
// frames, drags at a finger's pace, a rest after a gesture so what was touched can react).
//
//   autoplay::Finger finger(world);
//   finger.Tap(at);                   // down, held 4 frames, up
//   finger.Rest(0.3);                 // then nothing for 0.3 s
//   finger.Drag({from, via, to});     // down, moves at the finger's pace, up
//   while (running) {
//     finger.BeforeFrame();           // pushes this frame's events; the tick routes them
//     world.Tick();
//   }
//
// Gestures queued one after another are played in order, with the finger up for a few frames
// between them so the game sees two touches. Points are screen points in design units.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace engine {
class World;
}

namespace autoplay {

class Finger {
 public:
  /// A tap keeps the finger down this many frames.
  static constexpr int kTapFrames = 4;
  /// Frames the finger is up between two queued gestures.
  static constexpr int kGapFrames = 5;
  /// A swipe is this many moves one frame apart between the press and the release.
  static constexpr int kSwipeMoves = 8;
  /// A drag's pace: design units a second (a child's slow, steady stroke).
  static constexpr float kDragPace = 900.0f;
  /// The finger plans its moves for frames of this length.
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit Finger(engine::World& world);
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;

  /// `taps` presses and releases at one point.
  void Tap(engine::Vec2 at, int taps = 1);
  /// A quick stroke: press at `from`, kSwipeMoves moves one frame apart, release at `to`.
  void Swipe(engine::Vec2 from, engine::Vec2 to);
  /// Press at the first point, move along the path at `pace` units a second (one move a frame,
  /// every corner of the path touched), release at the last point. A path of one point is a
  /// press and a release there; an empty path does nothing.
  void Drag(const std::vector<engine::Vec2>& path, float pace = kDragPace);
  /// Press, stay down `seconds` without moving, release.
  void Hold(engine::Vec2 at, double seconds);
  /// The finger does nothing for `seconds` (real time) once what was queued before is done.
  void Rest(double seconds);

  /// Call before every World::Tick: pushes the events due this frame.
  void BeforeFrame();
  /// True while gestures or rests are queued, and on a frame whose events were just pushed
  /// (they are routed by the coming tick: what they touched has not reacted yet).
  [[nodiscard]] bool busy() const { return !queue_.empty() || pushedThisFrame_; }
  /// Whether the finger is on the screen.
  [[nodiscard]] bool down() const { return down_; }
  /// Drops everything queued; a finger that is down is released where it is, so nothing stays
  /// pressed for the rest of the run (that release goes with this frame: busy() until the next).
  void Lift();

 private:
  struct Entry {
    // A rest has no event; a frame has at most one (one pointer).
    std::optional<engine::Input::Event> event;
    double restSeconds = -1;  // >= 0: a rest
    double restUntil = -1;    // set when the rest begins
  };
  engine::World& world_;
  std::deque<Entry> queue_;
  bool down_ = false;
  bool pushedThisFrame_ = false;
  engine::Vec2 last_{};

  void BeginGesture();
  void Frame(engine::Input::Event::Kind kind, engine::Vec2 at);
  void Idle(int frames);
  void Push(const engine::Input::Event& event);
};

}  // namespace autoplay
