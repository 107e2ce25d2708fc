/*
 * Lets a scene button hide its own object through DeActive, bound by name.
 */
#include "core/flow/hide_panel.h"

#include "platform/engine/game_object.h"

namespace core {

void HidePanel::DeActive() { gameObject().SetActive(false); }

void HidePanel::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, DeActive); }

}  // namespace core
