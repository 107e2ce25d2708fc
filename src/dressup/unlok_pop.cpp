/*
 * Counts presses in the game manager's SpecialInt rather than in the component, so the count does
 * not belong to one button.
 */
#include "dressup/unlok_pop.h"

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace dressup {

void unlokPop::CrossPop() {
  int& count = core::GameManager::Instance().SpecialInt;
  count += 1;
  if (count >= 2) {
    if (engine::GameObject* pop = SpecialPop.Get())
      pop->SetActive(true);
    else
      game_log::Warnf("{}: no SpecialPop is set", gameObject().Path());
    // Reset even when no pop-up is set: the count runs 1, 2, then 0.
    count = 0;
  }
}

void unlokPop::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, SpecialPop); }
void unlokPop::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, CrossPop); }

}  // namespace dressup
