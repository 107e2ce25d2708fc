#pragma once
// Lock objects: a padlock laid over a menu item, named with the stored key that unlocks the
// item for good when it holds 1.
#include "platform/engine/game_object.h"

namespace flow::lock_objects {

/// Whether the stored int under the lock object's name is 1.
[[nodiscard]] bool IsUnlocked(const engine::GameObject& lock);
/// Enables the button component of `object`; a missing button is logged.
void EnableButtonOf(engine::GameObject& object);

}  // namespace flow::lock_objects
