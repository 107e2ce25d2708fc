/*
 * Starts a coroutine from a method bound by name, which trades one object for the other after a
 * pause.
 */
#include "flow/load_new_panle.h"

#include "platform/engine/game_object.h"

namespace flow {

void LoadNewPanle::ShowOldCanvse() { StartCoroutine(SwapCanvases()); }

engine::Task LoadNewPanle::SwapCanvases() {
  co_await engine::WaitForSeconds{1.5f};
  // Both references are resolved only after the wait, and an unset one is skipped without holding
  // back the other.
  if (engine::GameObject* old = OldCanvse.Get()) old->SetActive(true);
  if (engine::GameObject* fresh = NewCanvse.Get()) fresh->SetActive(false);
}

void LoadNewPanle::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, OldCanvse);
  GAME_FIELD(v, NewCanvse);
}

void LoadNewPanle::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, ShowOldCanvse); }

}  // namespace flow
