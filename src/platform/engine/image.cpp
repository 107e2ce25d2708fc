#include "platform/engine/image.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;  // without a picture the rectangle keeps the size it was given
  transform().rectSize = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, sprite);
  GAME_FIELD(v, color);
  GAME_FIELD(v, fillAmount);
  GAME_FIELD(v, fillMethod);
  GAME_FIELD(v, raycastTarget);
  GAME_FIELD(v, preserveAspect);
}

}  // namespace engine
