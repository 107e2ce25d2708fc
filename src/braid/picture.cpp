/*
 * Reads and writes colour and picture through whichever drawing component an object has. The UI
 * image is tried first, so on an object with both the sprite renderer stays unchanged.
 */
#include "braid/picture.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"

namespace braid::picture {

bool SetColor(engine::GameObject& object, engine::Color color) {
  if (auto* image = object.GetComponent<engine::Image>()) {
    image->color = color;
    return true;
  }
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
    sprite->color = color;
    return true;
  }
  return false;
}

bool SetSprite(engine::GameObject& object, const engine::SpriteRef& sprite) {
  if (auto* image = object.GetComponent<engine::Image>()) {
    image->sprite = sprite;
    return true;
  }
  if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
    renderer->sprite = sprite;
    return true;
  }
  return false;
}

// An image with no picture still ends the search: its null sprite is returned without looking at
// the renderer.
engine::SpriteRef SpriteOf(const engine::GameObject& object) {
  if (const auto* image = object.GetComponent<engine::Image>()) return image->sprite;
  if (const auto* renderer = object.GetComponent<engine::SpriteRenderer>()) return renderer->sprite;
  return {};
}

}  // namespace braid::picture
