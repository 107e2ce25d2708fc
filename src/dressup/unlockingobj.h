#pragma once
// A lock overlay that hides itself for good once its stored key (its name) holds 1.
#include "platform/engine/component.h"

namespace dressup {

class unlockingobj final : public engine::Behaviour {
  GAME_COMPONENT(unlockingobj)
 public:
  void Start() override;
  void PermanentUnlocked();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace dressup
