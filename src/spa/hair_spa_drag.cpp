/*
 * Forwards variant 1's presses and releases to the shared wash effects, with `HairSpa` as the
 * controller.
 */
#include "spa/hair_spa_drag.h"

#include "spa/hair_spa.h"

namespace spa {

void HairSpaDrag::PressExtras(std::string_view toolName) {
  WashToolExtras(toolName, HairSpa::instance.Get(), true, true);
}

void HairSpaDrag::ReleaseExtras(std::string_view toolName) {
  WashToolExtras(toolName, HairSpa::instance.Get(), false, true);
}

}  // namespace spa
