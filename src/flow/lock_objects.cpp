/*
 * Reads a lock's state from the stored preferences and switches on the button of an unlocked item.
 */
#include "flow/lock_objects.h"

#include "platform/engine/button.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace flow::lock_objects {

// The match is with exactly 1, so a stored 2 still counts as locked.
bool IsUnlocked(const engine::GameObject& lock) { return lock.world().prefs().GetInt(lock.name) == 1; }

void EnableButtonOf(engine::GameObject& object) {
  engine::Button* button = object.GetComponent<engine::Button>();
  if (button == nullptr) {
    game_log::Warnf("{}: unlocked, but it has no button to enable", object.Path());
    return;
  }
  button->SetEnabled(true);
}

}  // namespace flow::lock_objects
