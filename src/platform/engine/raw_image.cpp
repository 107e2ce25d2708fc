/*
 * Hands the component's three fields to whichever visitor is passed in.
 */
#include "platform/engine/raw_image.h"

#include "platform/engine/fields.h"

namespace engine {

void RawImage::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, texture);
  GAME_FIELD(v, color);
  GAME_FIELD(v, raycastTarget);
}

}  // namespace engine
