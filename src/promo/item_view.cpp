/*
 * Hands the row's icon, label and button to the field visitor.
 */
#include "promo/item_view.h"

#include "platform/engine/fields.h"

namespace promo {

void ItemView::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, icon);
  GAME_FIELD(v, appName);
  GAME_FIELD(v, btn);
}

}  // namespace promo
