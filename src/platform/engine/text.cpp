/*
 * Lists the text label's fields for a visitor, one by one, in declaration order.
 */
#include "platform/engine/text.h"

#include "platform/engine/fields.h"

namespace engine {

void Text::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, text);
  GAME_FIELD(v, color);
  GAME_FIELD(v, fontSize);
  GAME_FIELD(v, font);
  GAME_FIELD(v, alignment);
  GAME_FIELD(v, raycastTarget);
}

}  // namespace engine
