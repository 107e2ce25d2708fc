/*
 * Deactivates the object it sits on; DeActive is registered for binding by name.
 */
#include "flow/hide_panel.h"

#include "platform/engine/game_object.h"

namespace flow {

void HidePanel::DeActive() { gameObject().SetActive(false); }

void HidePanel::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, DeActive); }

}  // namespace flow
