#pragma once
// A button that opens the scene with build index 1.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace flow {

class LoadScene final : public engine::Behaviour {
  GAME_COMPONENT(LoadScene)
 public:
  void LoadMe();
  void VisitMethods(engine::MethodVisitor& m) override;
};

}  // namespace flow
