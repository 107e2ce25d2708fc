#pragma once
// Variant 3 of the hair spa (designs 12, 13 and 14, the straight-hair designs): the wash chain
// from the shampoo on, then a straightener that fades straight hair in, then scissors drawn
// along seven marks, which snip the hair shorter. Every tool of this variant flies home and
// shrinks away before it is hidden.
#include "platform/engine/audio_source.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/particle_system.h"
#include "spa/spa_variant.h"

namespace spa {

class HairSpa3 final : public SpaVariant {
  GAME_COMPONENT(HairSpa3)
 public:
  ~HairSpa3() override;

  /// The running controller, set when it starts.
  static inline engine::InstanceSlot<HairSpa3> instance;

  /// Washed hair: shown when the shower comes, faded in by it and out by the straightener.
  engine::ObjectRef WashHair;
  /// Shown when the dryer comes.
  engine::ObjectRef DryHair;
  /// Straight hair (tag "StraightHair"), faded in by the straightener, hidden after the cut.
  engine::ObjectRef StraightHair;
  /// The cut hair, shown after the cut.
  engine::ObjectRef CuttedHair;
  /// The straightener ("straightner": child 0 its plate, child 2 its steam, contact area
  /// "straightColl") and the scissors ("Scissor": snipping animation, contact area "ScissorColl").
  engine::ObjectRef Straightner, Scissor;
  /// The cutting guide, grown while the scissors are held.
  engine::ObjectRef CuttingArrow;
  engine::Ref<engine::AudioSource> ScissorSound, StraightnerSound;
  /// Falling hair while the scissors snip.
  engine::Ref<engine::ParticleSystem> Hairs;

  void StraghtnerTime();
  /// The straight hair is done (the straightener's contact handler calls it).
  void StraightnerBack();
  void CuttingTime();
  /// The seventh mark is cut (the scissors' contact handler calls it).
  void CuttingHairs();
  void CuttingStart();
  void ScissorOut();

  [[nodiscard]] int VariantNumber() const override { return 3; }
  /// The wash tools, then the straightener onto the hair, then the scissors along the marks.
  [[nodiscard]] std::optional<play::HintGesture> ToolHint() const override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  void AddToolBehaviours(engine::GameObject& tool, WashTool which) override;
  void Praise() override { PraiseTaskFirst(); }
  [[nodiscard]] Departure DepartureOf(WashTool which) const override;
  [[nodiscard]] bool ClicksOnArrival(WashTool which) const override { return which == WashTool::Shampoo; }
  [[nodiscard]] bool ShrinksOnLeaving() const override { return true; }
  [[nodiscard]] int CombParts() const override { return 7; }
  void OnToolShown(WashTool which) override;
  void OnToolReady(WashTool which) override;
  void OnToolLeaving(WashTool which) override;
  void AfterComb() override;

 private:
  void MakeDraggable(engine::GameObject& tool);
  bool straightened_ = false;
  bool cut_ = false;
  engine::Vec3 scissorHome_{};
};

}  // namespace spa
