/*
 * Carries out one pick of the tweezers: a counted touch quiets the leaves, closes the tweezers,
 * takes away their drag and hangs the leaf on the tip, then hands over to the variant's
 * TuserOnTrey. The tip's own trigger is the latch: the handler turns it off and does nothing while
 * it is off.
 */
#include "spa/tuser_coll.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "play/button_effect.h"
#include "spa/hair_spa2.h"
#include "spa/spa_objects.h"
#include "spa/tool_drag.h"

namespace spa {

void TuserColl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!Counts(other)) return;
  // Two leaves touched in one step: the tweezers close on the first only.
  const auto* tip = GetComponent<engine::Collider2D>();
  if (tip == nullptr || !tip->enabled()) return;
  HairSpa2* variant = HairSpa2::instance.Get();
  engine::Transform* parent = transform().parent();
  // Tested before the first effect, so a pick that could not be finished changes nothing.
  if (variant == nullptr || parent == nullptr) return;
  engine::GameObject& tweezers = parent->gameObject();
  engine::GameObject& leaf = other.gameObject();

  Vibrate();
  if (engine::AudioSource* sound = PluckSound.Get()) sound->Play();
  game_log::Debug("Tuser collide");
  if (engine::GameObject* leaves = variant->Leaves.Get()) {
    const engine::Transform& t = leaves->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      engine::GameObject& each = t.GetChild(i).gameObject();
      SetAnimationEnabled(each, false);
      if (engine::GameObject* marker = ChildAt(each, 0)) marker->SetActive(false);
    }
  }
  SetActive(variant->TuserArrow, false);
  SetWorkLook(tweezers, true);  // closed on the leaf

  // The loop reaches only direct children of Leaves; this stops the touched leaf even when Leaves
  // is unset.
  SetTriggerEnabled(leaf, false);
  SetAnimationEnabled(leaf, false);
  if (engine::GameObject* marker = ChildAt(leaf, 0)) marker->SetActive(false);

  SetTriggerEnabled(gameObject(), false);
  RemoveAll<ToolDrag>(tweezers);
  RemoveAll<play::ButtonEffect>(tweezers);
  // The wobble's tween goes with its behaviour, so wobbles do not pile up over eight picks.
  tween::Tween::KillAll(tweezers);
  SetTriggerEnabled(tweezers, false);

  // As a child of the tip, itself a child of the tweezers, the leaf goes wherever they are moved.
  leaf.transform().SetParent(&transform());
  variant->TuserOnTrey();
}

void TuserColl::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, PluckSound); }

}  // namespace spa
