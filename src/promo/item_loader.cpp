/*
 * Hands the built-in app lists and the parts of their entries to the engine's field visitor by
 * name.
 */
#include "promo/item_loader.h"

#include "platform/engine/fields.h"

namespace promo {

void ItemElement::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, AppIcon);
  GAME_FIELD(v, AppName);
  GAME_FIELD(v, AppId);
}

void ItemLoader::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, AndroidApps);
  GAME_FIELD(v, IosApps);
}

}  // namespace promo
