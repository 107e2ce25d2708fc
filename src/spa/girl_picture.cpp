/*
 * Picks a picture by the chosen girl's number when the object wakes and puts it on the component
 * that draws the object.
 */
#include "spa/girl_picture.h"

#include <string>

#include "core/game_manager.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace spa {

void GirlPicture::Awake() {
  // Numbers outside 1 to kGirls, such as 0 or 7, become 1, so a Picture of "spa/open" loads
  // "spa/open1".
  int girl = core::GameManager::Instance().characterNum;
  if (girl < 1 || girl > kGirls) {
    // The controller says so too; the layer shows the first girl's hair like her picture does.
    girl = 1;
  }
  const engine::SpriteRef sprite = world().resources().LoadSprite(Picture + std::to_string(girl));
  if (!sprite) {
    game_log::Warnf("{}: no picture {}{} for girl {}", gameObject().Path(), Picture, girl, girl);
    // Leaving here keeps whatever picture the component already had.
    return;
  }
  // The image takes precedence: on an object with both components the sprite renderer is left
  // alone.
  if (auto* image = GetComponent<engine::Image>()) {
    image->sprite = sprite;
  } else if (auto* s = GetComponent<engine::SpriteRenderer>()) {
    s->sprite = sprite;
  } else {
    game_log::Warnf("{}: GirlPicture needs an image or a sprite to show {}", gameObject().Path(), Picture);
  }
}

void GirlPicture::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, Picture); }

}  // namespace spa
