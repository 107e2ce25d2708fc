/*
 * Sets up the menu on Start, then lets a one-second tween bring the strip in; paging and scrolling
 * wait for its completion callback. SelectChar is the way out: it stores the choice in the game
 * manager before asking for the design scene. Panels and the click sound come from the
 * MenuBehaviour base.
 */
#include "flow/character_selection.h"

#include "flow/scroll_snap_rect.h"
#include "core/game_manager.h"
#include "core/stored_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween.h"

namespace flow {

void CharacterSelection::Start() {
  world().input().multiTouchEnabled = false;
  ApplySoundSprite();

  store::KeyValueStore& prefs = world().prefs();
  // 0 opens the panel and is overwritten with 1 at once, without waiting for the player to close
  // it, so the next start takes the second branch. Other values leave the panel as it is.
  const int privacy = prefs.GetInt(core::stored_keys::kPrivacy);
  if (privacy == 0) {
    SetPopUp(kPrivacyPanel, true);
    prefs.SetInt(core::stored_keys::kPrivacy, 1);
  } else if (privacy == 1) {
    SetPopUp(kPrivacyPanel, false);
  }

  engine::GameObject* strip = MainScroller.Get();
  if (strip == nullptr) {
    game_log::Warnf("{}: no MainScroller set", gameObject().Path());
    return;
  }
  // The callback runs after this method has returned, so it captures a ref and resolves it then,
  // instead of a raw pointer that the strip might not outlive.
  const engine::ObjectRef stripRef = strip->ref();
  tween::Tween::MoveLocal(*strip, {1705.5f, 0, 0}, 1.0f).SetEase(tween::Ease::Linear).SetOnComplete([stripRef] {
    engine::GameObject* s = stripRef.Get();
    engine::Transform* parent = s != nullptr ? s->transform().parent() : nullptr;
    if (parent == nullptr) return;
    // Switched on only now, so that neither competes with the tween for the strip's position.
    if (auto* pager = parent->gameObject().GetComponent<ScrollSnapRect>()) pager->SetEnabled(true);
    if (auto* scroll = parent->gameObject().GetComponent<engine::ScrollRect>()) scroll->SetEnabled(true);
  });
}

void CharacterSelection::SelectChar(int nunm) {
  SoundsPlay();
  if (nunm < 1) {
    game_log::Errorf("{}: character {} does not exist; the button is bound wrongly", gameObject().Path(), nunm);
    return;
  }
  core::GameManager::Instance().characterNum = nunm;
  world().scenes().LoadScene("DesignSelection");
}

void CharacterSelection::VisitFields(engine::FieldVisitor& v) {
  MenuBehaviour::VisitFields(v);
  GAME_FIELD(v, MainScroller);
}

void CharacterSelection::VisitMethods(engine::MethodVisitor& m) {
  MenuBehaviour::VisitMethods(m);
  GAME_METHOD(m, SelectChar);
}

}  // namespace flow
