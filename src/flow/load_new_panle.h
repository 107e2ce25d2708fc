#pragma once
// Swaps two canvases after a short pause.
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/task.h"

namespace flow {

class LoadNewPanle final : public engine::Behaviour {
  GAME_COMPONENT(LoadNewPanle)
 public:
  engine::ObjectRef OldCanvse;
  engine::ObjectRef NewCanvse;

  /// After 1.5 s of game time: OldCanvse shown, NewCanvse hidden.
  void ShowOldCanvse();
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  engine::Task SwapCanvases();
};

}  // namespace flow
