#pragma once
// `--autoplay`: a built-in player that plays the game through the real input path, the way a
// child's finger would: one press, drag or release every few frames at the on-screen position
// of what it wants to touch. It never calls the game's behaviours; it only looks at the scene
// (objects by path, where they are, whether they show) and pushes pointer events.
//
//   AutoplayBot bot(world);
//   while (running) {
//     bot.BeforeFrame();  // the finger events of this frame, routed by the tick
//     world.Tick();
//   }
//
// It plays from the splash through the design menu (waits for the strip to slide in, swipes
// it forward two pages and back, picks character 2, pages to design 13 with the Next button
// and presses it) to the loading scene. Every step has a time limit; a step that runs out
// logs "autoplay: stuck at <step>" and the bot stops touching the screen.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

class AutoplayBot {
 public:
  enum class Outcome { Playing, Done, Stuck };

  /// Design and character the bot picks.
  static constexpr int kDesign = 13;
  static constexpr int kCharacter = 2;

  explicit AutoplayBot(engine::World& world);
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// Call before every World::Tick: pushes the finger events due this frame and, when the
  /// finger is free, lets the current step look at the scene and act.
  void BeforeFrame();

  [[nodiscard]] Outcome outcome() const { return outcome_; }
  /// The step being played (the one that got stuck, or "done").
  [[nodiscard]] std::string_view stepName() const;

 private:
  enum class Step {
    WaitForMenu,
    WaitForStrip,
    SwipeForward,
    SwipeBack,
    PickCharacter,
    PageToDesign,
    PressDesign,
    Done,
  };
  struct FingerEvent {
    enum class Kind { Down, Move, Up } kind;
    int64_t frame;
    engine::Vec2 at;
  };

  engine::World& world_;
  Step step_ = Step::WaitForMenu;
  Outcome outcome_ = Outcome::Playing;
  double stepStartedAt_ = 0;
  double menuEnteredAt_ = 0;
  // After a gesture the finger rests, so what it touched can react before it looks again.
  double restSeconds_ = 0;
  double restUntil_ = 0;
  std::deque<FingerEvent> finger_;
  bool fingerDown_ = false;
  std::optional<engine::Vec2> lastFingerPoint_;
  int startPage_ = 0;
  int targetPage_ = -1;
  int pressesInStep_ = 0;
  size_t historyAtStep_ = 0;
  std::string lastComplaint_;

  [[nodiscard]] double Now() const;
  [[nodiscard]] int64_t Frame() const;
  [[nodiscard]] std::string_view ActiveScene() const;
  void Play();
  void EnterStep(Step step);
  void GiveUp();
  [[nodiscard]] bool EnteredSinceStepBegan(std::string_view scene) const;

  /// The object at `path` in the scene, or nullptr, said once per step in the log.
  engine::GameObject* Need(std::string_view path);
  void Complain(const std::string& what);
  /// Page of the design strip whose button sits still in the middle of the view; none while
  /// the strip moves (or when it is missing).
  [[nodiscard]] std::optional<int> CentredPage();
  [[nodiscard]] int PageCount();
  [[nodiscard]] std::optional<int> PageOfDesign(int design);

  /// Screen point of the object at `path` when a finger can touch it (shown, on screen).
  [[nodiscard]] std::optional<engine::Vec2> Touchable(std::string_view path);
  /// `taps` presses and releases on the object at `path` (false when it cannot be touched).
  bool Press(std::string_view path, double restSeconds, int taps = 1);
  /// A quick swipe across the design strip: forward moves the strip to the left.
  bool Swipe(bool forward, double restSeconds);
  /// One paging gesture towards targetPage_ (swipes, or taps on the arrow buttons); true once
  /// the strip rests on that page.
  bool PageTowards(bool withButtons);
};

}  // namespace app
