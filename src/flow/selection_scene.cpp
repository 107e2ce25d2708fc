/*
 * Runs the design menu: Start opens the locks, ticks the chosen character again and slides the
 * strip in, and paging is switched on when the slide ends. Choices outlive the scene in the
 * GameManager singleton: SelectDesign stores the design and the scene to load, and SelectChar
 * stores the character that a later Start reads back. The pager reaches this menu through the
 * static instance slot to have its page markers drawn.
 */
#include "flow/selection_scene.h"

#include "flow/ads_calls.h"
#include "flow/lock_objects.h"
#include "flow/scroll_snap_rect.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace flow {
namespace {

// The designs the play scenes have tables for.
bool IsDesignNumber(int n) { return n >= 1 && n <= 15 && n != 11; }

// Ignores an index outside the list and an empty reference, so callers may pass computed values:
// characterNum 0 gives index -1 and ticks nothing.
void SetActiveAt(const std::vector<engine::ObjectRef>& list, int index, bool active) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  if (engine::GameObject* o = list[static_cast<size_t>(index)].Get()) o->SetActive(active);
}

void HideAll(const std::vector<engine::ObjectRef>& list) {
  for (const engine::ObjectRef& ref : list)
    if (engine::GameObject* o = ref.Get()) o->SetActive(false);
}

/// Removes every lock of `locks` whose key is 1 and enables the button it covers.
void OpenLocks(const std::vector<engine::ObjectRef>& locks, const std::vector<engine::Ref<engine::Button>>& buttons) {
  for (size_t i = 0; i < locks.size(); ++i) {
    engine::GameObject* lock = locks[i].Get();
    if (lock == nullptr || !lock_objects::IsUnlocked(*lock)) continue;
    // Locks and buttons are paired by index alone. A lock without a partner is still hidden below;
    // only the enabling is skipped.
    if (i < buttons.size() && buttons[i]) {
      buttons[i]->SetEnabled(true);
    } else {
      game_log::Warnf("{}: unlocked, but no button is listed for it", lock->Path());
    }
    lock->SetActive(false);
  }
}

/// Enables the pager and the scroll view on the strip's parent once the intro slide is over.
void EnablePaging(engine::GameObject& strip) {
  engine::Transform* parent = strip.transform().parent();
  if (parent == nullptr) {
    game_log::Warnf("{}: the strip has no parent with a pager", strip.Path());
    return;
  }
  if (auto* pager = parent->gameObject().GetComponent<ScrollSnapRect>()) pager->SetEnabled(true);
  if (auto* scroll = parent->gameObject().GetComponent<engine::ScrollRect>()) scroll->SetEnabled(true);
}

}  // namespace

// Passing this keeps the destructor from clearing a slot that another menu has taken over.
SelectionScene::~SelectionScene() { instance.ClearIf(this); }

void SelectionScene::Start() {
  instance.Set(this);
  ads_calls::ShowBanner();

  OpenLocks(DLockimage, DLockbtn);
  OpenLocks(Lockimages, lockedbtn);

  // characterNum counts from 1 and the list from 0: character 3 ticks entry 2.
  SetActiveAt(Ticks, core::GameManager::Instance().characterNum - 1, true);
  for (const engine::ObjectRef& ref : AllChars) {
    engine::GameObject* lock = ref.Get();
    if (lock == nullptr || !lock_objects::IsUnlocked(*lock)) continue;
    lock->SetActive(false);
    // These locks have no button list of their own; the button is found as the lock's parent.
    if (engine::Transform* button = lock->transform().parent()) lock_objects::EnableButtonOf(button->gameObject());
  }
  world().input().multiTouchEnabled = false;
  // The hub is entered after every play: show the sound state the player left it in.
  ApplySoundSprite();

  if (engine::GameObject* strip = MainScroller.Get()) {
    const engine::Ref<SelectionScene> self(this);
    const engine::ObjectRef stripRef = strip->ref();
    // The callback runs after the two-second slide, when the menu may already be gone, so it
    // captures handles and checks each one before use.
    tween::Tween::MoveLocal(*strip, {7.3f, 17, 0}, 2.0f)
        .SetEase(tween::Ease::Linear)
        .SetOnComplete([self, stripRef] {
          if (engine::GameObject* s = stripRef.Get()) EnablePaging(*s);
          if (SelectionScene* menu = self.Get()) menu->SoundsPlay();
        });
  } else {
    game_log::Warnf("{}: no MainScroller set", gameObject().Path());
  }
}

void SelectionScene::SelectDesign(int nunm) {
  SoundsPlay();
  // Checked before anything is stored: a refused number such as 11 or 16 still clicks, but leaves
  // GameManager as it was.
  if (!IsDesignNumber(nunm)) {
    game_log::Errorf("{}: design {} does not exist; the button is bound wrongly", gameObject().Path(), nunm);
    return;
  }
  core::GameManager& game = core::GameManager::Instance();
  game.DesignNo = nunm;
  // Set before LoadScene because the loading scene takes its destination from here.
  game.ScenetoLoad = "HairSpa";
  world().scenes().LoadScene("Loading");
}

void SelectionScene::SelectChar(int nunm) {
  SoundsPlay();
  // The button list sets the range: with six buttons 1 to 6 pass, which keeps the index nunm - 1
  // below valid.
  if (nunm < 1 || nunm > static_cast<int>(Charbtn.size())) {
    game_log::Errorf("{}: character {} does not exist; the button is bound wrongly", gameObject().Path(), nunm);
    return;
  }
  // All ticks go off first, so the previous character loses its mark; the new tick is then reached
  // as child 0 of the button, not through Ticks.
  HideAll(Ticks);
  core::GameManager::Instance().characterNum = nunm;
  if (engine::GameObject* button = Charbtn[static_cast<size_t>(nunm - 1)].Get(); button && button->transform().childCount() > 0)
    button->transform().GetChild(0).gameObject().SetActive(true);
}

void SelectionScene::Home() {
  SoundsPlay();
  world().scenes().LoadScene("DesignSelection");
}

void SelectionScene::ShowPageMarkers(int page) {
  HideAll(Numbers);
  SetActiveAt(Numbers, page, true);
  // Page 2 of five turns dots 0 to 2 on and 3 and 4 off. Setting every dot, not just the new one,
  // lets the trail shrink when the player pages back.
  for (int i = 0; i < static_cast<int>(RedDots.size()); ++i) SetActiveAt(RedDots, i, i <= page);
}

void SelectionScene::VisitFields(engine::FieldVisitor& v) {
  // This override replaces the base version, so without this call the fields MenuBehaviour visits
  // would be left out.
  MenuBehaviour::VisitFields(v);
  GAME_FIELD(v, RedDots);
  GAME_FIELD(v, Numbers);
  GAME_FIELD(v, Charbtn);
  GAME_FIELD(v, MainScroller);
  GAME_FIELD(v, DLockimage);
  GAME_FIELD(v, DLockbtn);
  GAME_FIELD(v, Lockimages);
  GAME_FIELD(v, lockedbtn);
  GAME_FIELD(v, AllChars);
  GAME_FIELD(v, Ticks);
}

void SelectionScene::VisitMethods(engine::MethodVisitor& m) {
  MenuBehaviour::VisitMethods(m);
  GAME_METHOD(m, SelectDesign);
  GAME_METHOD(m, SelectChar);
  GAME_METHOD(m, Home);
}

}  // namespace flow
