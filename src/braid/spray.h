#pragma once
// Sits on the spray bottle: its two spray animations call these when the mist has reached the
// hair, and the decoration then shows the new colour.
#include "platform/engine/component.h"

namespace braid {

class Spray final : public engine::Behaviour {
  GAME_COMPONENT(Spray)
 public:
  /// Called by the hair spray animation ("SprayForLongHair").
  void HairsColoerd();
  /// Called by the braid spray animation ("SprayBottleAnim").
  void BraidesColoerd();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace braid
