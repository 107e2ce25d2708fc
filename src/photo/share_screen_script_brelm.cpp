/*
 * Passes the share call on to the registered GeneralScript with no objects to hide or show;
 * without an instance it logs an error and does nothing else.
 */
#include "photo/share_screen_script_brelm.h"

#include "photo/general_script.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace photo {

void ShareScreenScript_Brelm::ShareScreenShot() {
  if (GeneralScript* script = GeneralScript::_instance.Get()) {
    script->TakeScreenShot();
  } else {
    game_log::Errorf("{}: no GeneralScript in this scene; nothing is shared", gameObject().Path());
  }
}

void ShareScreenScript_Brelm::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, ShareScreenShot); }

}  // namespace photo
