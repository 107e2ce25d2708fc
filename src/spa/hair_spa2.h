#pragma once
// Variant 2 of the hair spa (designs 1, 4 and 7): first the child picks the leaves out of the
// girl's hair with the tweezers and drops each on the tray, then turns her round, then washes
// her hair: shampoo, shower, dryer, comb.
#include "platform/engine/instance_slot.h"
#include "spa/spa_variant.h"

namespace spa {

class HairSpa2 final : public SpaVariant {
  GAME_COMPONENT(HairSpa2)
 public:
  ~HairSpa2() override;

  /// The running controller, set when it starts.
  static inline engine::InstanceSlot<HairSpa2> instance;

  /// The tweezers ("tuser": open picture, child 0 closed, child 1 the contact area "tusercoll").
  engine::ObjectRef Tuser;
  /// Arrow to the first leaf, shown while the tweezers are held until a leaf reached the tray.
  engine::ObjectRef TuserArrow;
  /// The tray the leaves are dropped on.
  engine::ObjectRef Trey;
  /// Parent of the leaves (tag "Leaves", each with an animation and a marker child 0).
  engine::ObjectRef Leaves;
  /// Times the tweezers were made ready.
  int picksCount = 0;
  /// 0 until the first leaf reached the tray, then 1.
  int TuserCount = 0;
  /// The turn arrow and button.
  engine::ObjectRef ArrowTurn, TurnBtn;
  /// Hair pictures before the turn (back hair, front hair) and after it.
  engine::ObjectRef DefaultBackHair1, FrontHair, DefaultBackHair2;

  /// Leaves picked before the tweezers go.
  static constexpr int kPicks = 8;

  /// Makes the tweezers ready for the next leaf, or ends the picking after the eighth.
  void TuserDrag();
  /// A leaf was plucked: the tweezers carry it to the tray and come back.
  void TuserOnTrey();
  /// The turn button: the girl turns round and the wash begins.
  void TurnChar();

  [[nodiscard]] int VariantNumber() const override { return 2; }
  /// The turn button, the tweezers onto the next leaf, then the wash tools.
  [[nodiscard]] std::optional<play::HintGesture> ToolHint() const override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  void AddToolBehaviours(engine::GameObject& tool, WashTool which) override;
  void Praise() override { PraiseTaskFirst(); }
  [[nodiscard]] Departure DepartureOf(WashTool which) const override;
  void WashOpenHair() override;

 private:
  void DropLeaf();
  void EndPicking();
  [[nodiscard]] bool LeafLeft() const { return NextLeaf() != nullptr; }
  /// The first leaf still in her hair (its area is on), or nullptr.
  [[nodiscard]] const engine::GameObject* NextLeaf() const;
  bool turned_ = false;
};

}  // namespace spa
