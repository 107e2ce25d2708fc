/*
 * Refreshes a character panel each time it is enabled and handles the player's pick. The current
 * girl lives in the game manager's characterNum, which OnEnable reads and SelectChar writes, so
 * the choice outlasts the panel. TickCharacter only ever switches a tick on, so SelectChar clears
 * the old ticks before calling it.
 */
#include "flow/character_list.h"

#include "core/game_manager.h"
#include "flow/charaters_move.h"
#include "flow/lock_objects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "play/scale_object.h"

namespace flow {

void CharacterList::OnEnable() {
  if (engine::GameObject* scroller = Scroller.Get()) {
    CharatersMove::SlideIn(*scroller);
  } else {
    game_log::Warnf("{}: no Scroller set", gameObject().Path());
  }
  TickCharacter(core::GameManager::Instance().characterNum);

  for (const engine::ObjectRef& ref : AllChars) {
    engine::GameObject* lock = ref.Get();
    if (lock == nullptr || !lock_objects::IsUnlocked(*lock)) continue;
    // The lock goes before its parent is looked up, so one without a parent still disappears, but
    // no button is enabled for it.
    lock->SetActive(false);
    engine::Transform* parent = lock->transform().parent();
    if (parent == nullptr) continue;
    engine::GameObject& button = parent->gameObject();
    // The panel opens again and again; a second pulse would start from the first one's
    // mid-swing scale and the button would creep bigger.
    if (button.GetComponent<play::ScaleObject>() == nullptr)
      button.AddComponent<play::ScaleObject>();
    lock_objects::EnableButtonOf(button);
  }
}

// Numbers count from 1, so girl 3 uses Charbtn[2]; 0 or a number past the list is logged and
// changes nothing.
void CharacterList::TickCharacter(int nunm) {
  if (nunm < 1 || nunm > static_cast<int>(Charbtn.size())) {
    game_log::Errorf("{}: character {} has no button here", gameObject().Path(), nunm);
    return;
  }
  engine::GameObject* button = Charbtn[static_cast<size_t>(nunm - 1)].Get();
  if (button == nullptr || button->transform().childCount() == 0) {
    game_log::Warnf("{}: character button {} has no tick", gameObject().Path(), nunm);
    return;
  }
  button->transform().GetChild(0).gameObject().SetActive(true);
}

// The range check comes before anything is stored, so a wrongly bound button leaves both the
// chosen girl and the ticks as they were.
void CharacterList::SelectChar(int nunm) {
  if (nunm < 1 || nunm > static_cast<int>(Charbtn.size())) {
    game_log::Errorf("{}: character {} does not exist; the button is bound wrongly", gameObject().Path(), nunm);
    return;
  }
  core::GameManager::Instance().characterNum = nunm;
  // Clearing must precede the new tick, or it would wipe that one too.
  for (const engine::ObjectRef& ref : Ticks)
    if (engine::GameObject* tick = ref.Get()) tick->SetActive(false);
  TickCharacter(nunm);
}

void CharacterList::NextMove() { world().scenes().LoadScene("DesignSelection"); }

void CharacterList::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, AllChars);
  GAME_FIELD(v, Charbtn);
  GAME_FIELD(v, Ticks);
  GAME_FIELD(v, Scroller);
}

void CharacterList::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, SelectChar);
  GAME_METHOD(m, NextMove);
}

}  // namespace flow
