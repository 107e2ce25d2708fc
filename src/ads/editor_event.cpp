#include "ads/editor_event.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace ads {

void EditorEvent::Invoke() {
  // Copies: a call may load a scene or edit this event while we walk it.
  const auto wired = calls;
  for (const auto& call : wired) {
    engine::GameObject* target = call.target.Get();
    if (target == nullptr) {
      game_log::Warnf("EditorEvent: the target of \"{}\" is gone; call skipped", call.method);
      continue;
    }
    if (!target->SendMessage(call.method, call.arg)) {
      game_log::Warnf("EditorEvent: \"{}\" has no method \"{}\"", target->name, call.method);
    }
  }
  listeners_.Emit();
}

void EditorEvent::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, calls); }

}  // namespace ads
