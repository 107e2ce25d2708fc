#pragma once
// A pointing hand for a child who is stuck. Each play scene's controller says what its current
// step wants (a HintSource: tap this, drag that onto the hair, trace along these points); after
// a few seconds without a touch or a new step the hand plays that gesture over and over, and it
// goes at the first touch. It only shows the way: guides, tools and buttons keep their own rules.
//
//   class BraidScene : public engine::Behaviour, public play::HintSource {
//     std::optional<play::HintGesture> CurrentHint() const override {
//       if (complete_) return play::HintGesture::TapOn("press Next", NextBtn.Get());
//       ...
//     }
//     void Start() override { play::HintHand::Attach(*this); ... }
//   };
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace play {

/// One gesture the hand shows: a tap on a point, or a drag along screen points (design units,
/// origin bottom left, the points a finger touches).
struct HintGesture {
  enum class Kind { Tap, Drag };
  Kind kind = Kind::Tap;
  /// What the child is shown ("drag the shampoo onto the hair"): said in the log, and a new
  /// one is progress (the idle time starts again).
  std::string what;
  /// A tap's one point; a drag's press point, then every point it passes, then where it lets go.
  std::vector<engine::Vec2> path;

  /// A tap on `target`, when it shows on screen and, if it is a button, can be pressed.
  [[nodiscard]] static std::optional<HintGesture> TapOn(std::string what, const engine::GameObject* target);
  /// A tap on the first of `targets` that TapOn can show (the first colour of a strip).
  [[nodiscard]] static std::optional<HintGesture> TapOnFirst(std::string what,
                                                             const std::vector<const engine::GameObject*>& targets);
  /// The same over the children of `parent` (the buttons of a strip), when it shows.
  [[nodiscard]] static std::optional<HintGesture> TapOnFirstChild(std::string what, const engine::GameObject* parent);
  /// Takes `tool` and rubs it over `onto`, when both show.
  [[nodiscard]] static std::optional<HintGesture> DragOnto(std::string what, const engine::GameObject* tool,
                                                           const engine::GameObject* onto);
  /// Takes `tool` and draws it through `along` (screen points), when it shows.
  [[nodiscard]] static std::optional<HintGesture> DragAlong(std::string what, const engine::GameObject* tool,
                                                            std::vector<engine::Vec2> along);
};

/// What a play scene's controller says about its current step.
class HintSource {
 public:
  virtual ~HintSource() = default;
  /// The gesture the step waits for; none while nothing can be done (a tool still coming in,
  /// a cover fading, a strand turning).
  [[nodiscard]] virtual std::optional<HintGesture> CurrentHint() const = 0;
};

class HintHand final : public engine::Behaviour {
  GAME_COMPONENT(HintHand)
 public:
  /// Seconds of game time without a touch or a new step before the hand shows.
  static constexpr float kIdleSeconds = 4.0f;
  /// The hand's canvas: above every play scene's, below the no-network panel and the gate.
  static constexpr int kSortingOrder = 90;
  static constexpr const char* kObjectName = "HintHand";
  static constexpr const char* kPicture = "play/hint_hand";

  /// Puts a hint into the scene of `controller` (a behaviour that is a HintSource); it asks the
  /// controller every frame and goes with the scene. Logged and ignored for any other behaviour.
  static HintHand* Attach(engine::Behaviour& controller);

  /// The hand shows.
  [[nodiscard]] bool showing() const;
  /// The gesture it shows (or showed last).
  [[nodiscard]] const std::optional<HintGesture>& gesture() const { return gesture_; }
  /// Game seconds the hand has shown since it came (0 while hidden).
  [[nodiscard]] float secondsShown() const { return showing() ? shownFor_ : 0; }
  /// Screen point of the fingertip now.
  [[nodiscard]] engine::Vec2 tip() const { return tip_; }

  void Update() override;

 private:
  engine::Ref<engine::Behaviour> controller_;
  const HintSource* source_ = nullptr;
  engine::ObjectRef hand_;
  std::optional<HintGesture> gesture_;
  std::string lastWhat_;
  float idle_ = 0;
  float cycle_ = 1;
  float shownFor_ = 0;
  /// -1 where the hand is turned so it stays on screen (pointing from the left, from above).
  engine::Vec2 facing_{1, 1};
  engine::Vec2 tip_{};

  void Show(HintGesture gesture);
  void Hide();
  /// Puts the hand where the gesture is at `phase` (0..1) of one play of it.
  void Place(float phase);
};

}  // namespace play
