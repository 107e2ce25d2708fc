/*
 * Hands the sprite, colour, order and flip settings to visitors such as the scene writer.
 */
#include "platform/engine/sprite_renderer.h"

#include "platform/engine/fields.h"

namespace engine {

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, sprite);
  GAME_FIELD(v, color);
  GAME_FIELD(v, sortingOrder);
  GAME_FIELD(v, flipX);
  GAME_FIELD(v, flipY);
}

}  // namespace engine
