/*
 * Shows and hides hint sprites as a bath tool is pressed and released: both hooks pass the tool's
 * name to one routine that turns it into sprite names.
 */
#include "spa/bath_drag.h"

#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"

namespace spa {
namespace {

void ShowGuide(std::string_view name, bool shown) {
  engine::World* world = engine::World::CurrentOrNull();
  engine::GameObject* guide = world != nullptr ? world->Find(name) : nullptr;
  auto* sprite = guide != nullptr ? guide->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Only the tint's alpha changes, so the object stays active; with no world, object or sprite
  // renderer nothing happens.
  if (sprite != nullptr) sprite->color = {1, 1, 1, shown ? 1.0f : 0.0f};
}

}  // namespace

void BathDrag::PressExtras(std::string_view toolName) { Guides(toolName, true); }
void BathDrag::ReleaseExtras(std::string_view toolName) { Guides(toolName, false); }

void BathDrag::Guides(std::string_view toolName, bool press) {
  if (toolName == "scanner") {
    ShowGuide("Arrowmeg", press);
  } else if (toolName == "Soap" || toolName == "towel") {
    ShowGuide("Arrow", press);
    // The opposite of Arrow: pressing Soap gives Arrow alpha 1 and this one 0, and releasing it
    // swaps them.
    ShowGuide("Arrowsoap", !press);
  } else if (toolName == "Glass") {
    ShowGuide("Arrow4", press);
  }
}

}  // namespace spa
