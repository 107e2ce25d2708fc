#pragma once
// Shows a special pop-up every second time its button is pressed since the game started.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace dressup {

class unlokPop final : public engine::Behaviour {
  GAME_COMPONENT(unlokPop)
 public:
  engine::ObjectRef SpecialPop;
  void CrossPop();
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace dressup
