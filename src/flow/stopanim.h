#pragma once
// Switches its object's animation off (bound to an animation event or a button).
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class stopanim final : public engine::Behaviour {
  GAME_COMPONENT(stopanim)
 public:
  void StopAnim();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
