#pragma once
// What the three variants of the hair spa share: the wash chain of shampoo, shower, dryer and
// comb. Each tool arrives (it scales in, then becomes draggable), does its work under the
// contact handlers, and leaves (praise, it flies home, and a second later the next tool comes).
// `HairSpa` runs variant 1 on it, `HairSpa2` and `HairSpa3` variants 2 and 3; each says where
// its chain differs.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "play/hint_hand.h"

namespace spa {

/// The wash tools in the order they come.
enum class WashTool { Shampoo = 0, Shower = 1, Dryer = 2, Comb = 3 };

class SpaVariant : public engine::Behaviour {
 public:
  /// Character pictures; entry characterNum - 1 is shown at start.
  std::vector<engine::ObjectRef> Characters;
  /// The tools, named "shampo", "shower", "Dryer", "Comb" (the drag behaviours branch on it).
  engine::ObjectRef Shampo, Shower, Dryer, Comb;
  /// Guides shown while a tool is held.
  engine::ObjectRef ShampoArrow, CombArrow;
  /// The progress bar's frame and the bar itself (one bar serves every variant).
  engine::ObjectRef ShampoBar;
  engine::Ref<engine::Image> ShampoFillBar;
  /// Holder of the shampoo bubbles, and the bubbles (tag "ShmapoBubble"; the shower needs 40).
  engine::ObjectRef Bubble;
  std::vector<engine::ObjectRef> Bubbles;
  /// Wet overlay (with a child 0), the clean hair (tag "CleanHair", comb parts as children) and
  /// the open hair.
  engine::ObjectRef WaterLayer, CleanHair, OpenHair;

  /// Tool arrivals.
  void ShampoCome();
  void ShowerCome();
  void DryerTime();
  void CombTime();
  /// Tool departures, called by the contact handlers when a tool's work is done. Each runs once
  /// per visit: a tool whose handler reports again on its way home is not sent off twice.
  void ShampoBack();
  void ShowerBack();
  void DryerBack();
  void CombBack();

  /// The controller of the running variant (HairSpa.RandomScene 1, 2 or 3), or nullptr.
  [[nodiscard]] static SpaVariant* Running();
  [[nodiscard]] virtual int VariantNumber() const = 0;

  [[nodiscard]] engine::GameObject* ToolOf(WashTool tool) const;
  [[nodiscard]] bool HasLeft(WashTool tool) const { return left_[static_cast<size_t>(tool)]; }
  /// The gesture of the tool that waits for the child now (it has come in and can be taken),
  /// or none while a tool is on its way.
  [[nodiscard]] virtual std::optional<play::HintGesture> ToolHint() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  struct Departure {
    engine::Vec3 home;
    float seconds;
    float delay;
  };

  /// Adds the variant's drag behaviour and its pulse or wobble to a tool that has arrived.
  virtual void AddToolBehaviours(engine::GameObject& tool, WashTool which) = 0;
  /// The three success calls, in the variant's order.
  virtual void Praise() = 0;
  /// Where the tool flies when it leaves, how long it takes, and after what delay.
  [[nodiscard]] virtual Departure DepartureOf(WashTool which) const;
  [[nodiscard]] virtual bool ClicksOnArrival(WashTool /*which*/) const { return true; }
  /// A tool that has come in and can be taken: it shows and has its drag.
  [[nodiscard]] static bool WaitsForTheChild(const engine::GameObject* tool);
  /// Variant 3: the tool shrinks away after it reached home.
  [[nodiscard]] virtual bool ShrinksOnLeaving() const { return false; }
  /// Comb parts (children of CleanHair) the comb works on.
  [[nodiscard]] virtual int CombParts() const { return 5; }
  /// Shown together with the tool, before its scale-in.
  virtual void OnToolShown(WashTool /*which*/) {}
  /// After the scale-in: behaviours, bar and the step's objects.
  virtual void OnToolReady(WashTool which);
  /// The departure's own extras.
  virtual void OnToolLeaving(WashTool which);
  /// What the end of the shower does to the open hair.
  virtual void WashOpenHair() {}
  /// What follows the comb's departure (default: the end of the spa).
  virtual void AfterComb();

  /// The end of every variant: the last tool hidden, then the hub's Next button.
  void Completion(engine::GameObject* lastTool);
  /// Logs once which of this variant's objects the scene lacks; true when all are there.
  bool CheckWashObjects(std::string_view what);
  /// Shared click sound of the hub (nothing when the hub is gone).
  void ClickSound();
  /// Praise through the hub: task jingle, praise voice, particles (variants 2 and 3).
  void PraiseTaskFirst();
  /// Runs `next` after `seconds` of game time, as long as this controller lives.
  void After(float seconds, void (SpaVariant::*next)());

 private:
  void Arrive(WashTool which);
  void Leave(WashTool which);
  void HasGone(WashTool which);
  void NextAfter(WashTool which);
  std::array<bool, 4> left_{};
};

[[nodiscard]] std::string_view WashToolName(WashTool tool);

}  // namespace spa
