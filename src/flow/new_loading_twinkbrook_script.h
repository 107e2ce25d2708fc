#pragma once
// The maker's logo on the splash screen: the backdrop slides in, the mascot pops up, the three
// letters pop one after the other and the caption appears.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class NewLoadingTwinkbrookScript final : public engine::Behaviour {
  GAME_COMPONENT(NewLoadingTwinkbrookScript)
 public:
  engine::ObjectRef BlueBackGround;
  engine::ObjectRef Girl;
  /// The three letters, laid out at scale 0.
  engine::ObjectRef LogoLetter1;
  engine::ObjectRef LogoLetter2;
  engine::ObjectRef LogoLetter3;
  /// Laid out inactive.
  engine::ObjectRef LogoCaption;

  /// Starts the chain; each step begins when the one before ends.
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  /// Runs step `step` of the chain (a missing object skips its step).
  void Step(int step);
};

}  // namespace flow
