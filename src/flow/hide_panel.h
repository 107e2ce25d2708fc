#pragma once
// Closes its own panel (bound to a button or an animation event).
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class HidePanel final : public engine::Behaviour {
  GAME_COMPONENT(HidePanel)
 public:
  void DeActive();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
