/*
 * Washes the foam off bubble by bubble: a contact switches the bubble's area off, slides it down,
 * fades it out and brings the water layer in. Enter and stay both arrive in Wash, because an area
 * switched on under the shower may report a stay. The bubbles' areas must be on beforehand, which
 * SpaVariant::ShowerCome sees to.
 */
#include "spa/shower_coll.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"

namespace spa {

void ShowerColl::Wash(engine::Collider2D& other, bool newTouch) {
  if (!Counts(other)) return;
  SpaVariant* variant = SpaVariant::Running();
  if (newTouch) Vibrate();
  game_log::Debug("Shower collide");
  engine::GameObject& bubble = other.gameObject();
  SetTriggerEnabled(bubble, false);
  ++counter;

  const engine::Vec3 at = bubble.transform().localPosition();
  // The fade starts 0.4 seconds later, so the callback keeps a handle and looks the bubble up
  // again instead of holding a reference that could dangle.
  const engine::ObjectRef bubbleRef = bubble.ref();
  tween::Tween::MoveLocal(bubble, {at.x, at.y - 10, 0}, 0.4f).SetEase(tween::Ease::Linear).SetOnComplete([bubbleRef] {
    if (engine::GameObject* b = bubbleRef.Get()) tween::Tween::Color(*b, {1, 1, 1, 0}, 0.1f);
  });
  if (engine::GameObject* water = variant != nullptr ? variant->WaterLayer.Get() : nullptr) {
    tween::Tween::Color(*water, {1, 1, 1, 1}, 1.0f);
    if (engine::GameObject* drops = ChildAt(*water, 0)) tween::Tween::Color(*drops, {1, 1, 1, 1}, 1.0f);
  }
  // In variant 3 each contact moves a tenth of alpha from the open hair to the washed hair, so ten
  // contacts take a full layer to clear.
  if (HairSpa::RandomScene == 3)
    if (HairSpa3* v3 = HairSpa3::instance.Get()) {
      if (engine::GameObject* open = v3->OpenHair.Get()) ChangeAlpha(*open, -0.1f);
      if (engine::GameObject* washed = v3->WashHair.Get()) ChangeAlpha(*washed, 0.1f);
    }
  if (newTouch) AdvanceBar(kBarStep);
  if (counter >= kContacts && variant != nullptr) variant->ShowerBack();
}

void ShowerColl::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, counter); }

}  // namespace spa
