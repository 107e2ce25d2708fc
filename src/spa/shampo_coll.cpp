/*
 * Counts the bubbles the shampoo foams and, once there are enough, foams whatever is left and
 * tells the running variant to take the tool away. Each foamed bubble loses its trigger area, so
 * it cannot be counted again until something switches that area back on, as SpaVariant::ShowerCome
 * does.
 */
#include "spa/shampo_coll.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "spa/spa_objects.h"
#include "spa/spa_variant.h"

namespace spa {
namespace {

void Foam(engine::GameObject& bubble) {
  SetColour(bubble, {1, 1, 1, 1});
  const float s = ShampoColl::kFoamScale;
  tween::Tween::Scale(bubble, {s, s, s}, 0.7f).SetEase(tween::Ease::OutBounce);
}

}  // namespace

void ShampoColl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!IsOwnArea()) return;
  game_log::Debug("Shampo collide");
  if (!Counts(other)) return;
  game_log::Debug("Shampo collide2");
  Vibrate();
  if (!IsSoundObjectPlaying("ShampoSound")) PlaySoundObject("ShampoSound");
  engine::GameObject& bubble = other.gameObject();
  Foam(bubble);
  game_log::Debug("BubleOn");
  SetTriggerEnabled(bubble, false);
  ++counter;
  AdvanceBar(kBarStep);
  // Thirty touches move the bar by 30 * 0.025 = 0.75 on top of the fill it started with.
  if (counter < kBubbles) return;
  game_log::Debug("Shampo Done");
  SpaVariant* variant = SpaVariant::Running();
  if (variant == nullptr) return;
  // This covers the whole list, so bubbles already foamed get the same colour and scale again,
  // which leaves their final look unchanged.
  for (const engine::ObjectRef& ref : variant->Bubbles)
    if (engine::GameObject* b = ref.Get()) {
      Foam(*b);
      SetTriggerEnabled(*b, false);
    }
  variant->ShampoBack();
}

void ShampoColl::OnTriggerExit2D(engine::Collider2D& /*other*/) {
  if (!IsOwnArea()) return;
  if (IsSoundObjectPlaying("ShampoSound")) StopSoundObject("ShampoSound");
}

void ShampoColl::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, counter); }

}  // namespace spa
