/*
 * Switches the promo object on and off, and registers itself as the current instance. Awake hides
 * the object, so it starts hidden and waits for ShowCrossPromo; with no object set, both calls do
 * nothing.
 */
#include "promo/show_cross_promotion_brelm.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

namespace promo {

ShowCrossPromotion_Brelm::~ShowCrossPromotion_Brelm() { instance_.ClearIf(this); }

void ShowCrossPromotion_Brelm::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, promo); }

void ShowCrossPromotion_Brelm::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, ShowCrossPromo);
  GAME_METHOD(m, HideCrossPromo);
}

void ShowCrossPromotion_Brelm::Awake() {
  instance_.Set(this);
  HideCrossPromo();
}

void ShowCrossPromotion_Brelm::ShowCrossPromo() {
  if (engine::GameObject* o = promo.Get()) o->SetActive(true);
}

void ShowCrossPromotion_Brelm::HideCrossPromo() {
  if (engine::GameObject* o = promo.Get()) o->SetActive(false);
}

}  // namespace promo
