/*
 * Ties the overlay's visibility to a stored integer keyed by its object's name, so renaming the
 * object changes which stored unlock it answers to.
 */
#include "dressup/unlockingobj.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/store/key_value_store.h"

namespace dressup {

void unlockingobj::Start() {
  if (world().prefs().GetInt(gameObject().name) == 1) gameObject().SetActive(false);
}

void unlockingobj::PermanentUnlocked() {
  world().prefs().SetInt(gameObject().name, 1);
  gameObject().SetActive(false);
}

void unlockingobj::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, PermanentUnlocked); }

}  // namespace dressup
