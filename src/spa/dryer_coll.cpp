/*
 * Turns contact with the hair into opacity: enter and stay events feed one routine that raises the
 * clean hair's alpha by a small step. That alpha is itself the measure of progress, while counter
 * is only counted and logged here. Past the threshold, the routine sets the final look and sends
 * the dryer off through the running variant.
 */
#include "spa/dryer_coll.h"

#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "spa/hair_spa.h"
#include "spa/spa_objects.h"

namespace spa {

void DryerColl::Dry(engine::Collider2D& other, bool newTouch) {
  if (!Counts(other)) return;
  game_log::Debug("DryerColl collide");
  engine::GameObject& hair = other.gameObject();
  // The finishing branch below sets alpha to 1, so the next contact ends here and DryerBack is not
  // called again.
  if (AlphaOf(hair) >= 1) {
    SetTriggerEnabled(hair, false);
    return;
  }
  if (newTouch) Vibrate();
  ++counter;
  game_log::Debug("counter" + std::to_string(counter));
  ChangeAlpha(hair, kStep);

  SpaVariant* variant = SpaVariant::Running();
  const bool frontVariants = HairSpa::RandomScene != 3;
  engine::GameObject* water = variant != nullptr ? variant->WaterLayer.Get() : nullptr;
  engine::GameObject* open = variant != nullptr ? variant->OpenHair.Get() : nullptr;
  if (water != nullptr) {
    SetColour(*water, {1, 1, 1, (open != nullptr ? AlphaOf(*open) : 0) - kStep});
    if (engine::GameObject* drops = ChildAt(*water, 0)) ChangeAlpha(*drops, -kStep);
  }
  if (frontVariants)
    for (int i = 0; i < kHairParts; ++i)
      if (engine::GameObject* part = ChildAt(hair, i)) ChangeAlpha(*part, kStep);
  AdvanceBar(kStep);

  // From alpha 0, steps of 0.01 take about 80 contacts to pass 0.8; the rest is then filled in at
  // once.
  if (AlphaOf(hair) <= kDry) return;
  if (water != nullptr) water->SetActive(false);
  if (frontVariants && open != nullptr) SetColour(*open, {1, 1, 1, 0});
  if (variant != nullptr) variant->DryerBack();
  SetColour(hair, {1, 1, 1, 1});
  for (int i = 0; i < kHairParts; ++i)
    if (engine::GameObject* part = ChildAt(hair, i)) SetColour(*part, {1, 1, 1, 1});
}

void DryerColl::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, counter); }

}  // namespace spa
