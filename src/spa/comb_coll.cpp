/*
 * Counts the hair parts the comb touches and tells the running spa variant when enough are done.
 * Each accepted touch gives its feedback and starts the part's slide before the count is compared
 * with the limit for HairSpa::RandomScene, which HairSpa::Start sets.
 */
#include "spa/comb_coll.h"

#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "spa/hair_spa.h"
#include "spa/hair_spa2.h"
#include "spa/hair_spa3.h"
#include "spa/spa_objects.h"

namespace spa {

void CombColl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!Counts(other)) return;
  game_log::Debug("comb collide");
  ++counter;
  game_log::Debug("counter" + std::to_string(counter));
  engine::GameObject& part = other.gameObject();
  // Switched off at once, so the part cannot be counted again during its half-second slide.
  SetTriggerEnabled(part, false);
  PlaySoundObject("CombSound");
  if (engine::Transform* comb = transform().parent())
    if (engine::ParticleSystem* sparkle = ChildEffect(comb->gameObject(), 1)) sparkle->Play();
  AdvanceBar(kBarStep);
  tween::Tween::MoveLocal(part, {transform().localPosition().x, kCombedY, 0}, 0.5f).SetEase(tween::Ease::Linear);

  const int variant = HairSpa::RandomScene;
  // Testing for equality sends the comb back on exactly the seventh touch, or the fifth below, and
  // not again on later ones.
  if (counter == 7 && variant == 3)
    if (HairSpa3* v = HairSpa3::instance.Get()) v->CombBack();
  if (counter == 5) {
    if (variant == 1)
      if (HairSpa* v = HairSpa::instance.Get()) v->CombBack();
    if (variant == 2)
      if (HairSpa2* v = HairSpa2::instance.Get()) v->CombBack();
  }
}

void CombColl::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, counter); }

}  // namespace spa
