/*
 * Builds a design menu with locks, character buttons and a paged strip, and checks how stored
 * values, picks and paging change it. Build runs each time the "DesignSelection" scene opens and
 * points the fixture's members at the new objects. Tests therefore write stored keys and
 * GameManager values before Open, and use the menu, lock and pager pointers only after it.
 */
#include "flow/selection_scene.h"

#include <gtest/gtest.h>

#include "flow/scroll_snap_rect.h"
#include "core/stored_keys.h"
#include "menu_test_support.h"
#include "platform/store/key_value_store.h"

namespace {

// Pages, red dots and numbers are built in equal number, so one index names the same page in all
// three.
constexpr int kPages = 14;

class DesignMenuTest : public flow_test::MenuTest {
 protected:
  DesignMenuTest() {
    RegisterScene("DesignSelection", 0, [this](engine::World& w) { Build(w); });
    // Registered without a builder: it only has to exist as a place for a picked design to lead
    // to.
    RegisterScene("Loading", 1);

  }

  void Build(engine::World& w) {
    menu = &w.CreateObject("Menu").AddComponent<flow::SelectionScene>();
    AddMenuParts(w, *menu);
    // Designs: one button per lock, the lock laid over it, the button off as laid out.
    locks.clear();
    // The scene can be opened more than once in a test, and without clearing, the pointers of the
    // earlier build would stay at the front and shift every index.
    buttons.clear();
    // For the last entry the object's name, "extraDesignLock", is also the key that the unlock
    // test stores.
    for (const char* key : {"style2btnLock", "style3btnLock", "style6btnLock", "extraDesignLock"}) {
      auto& button = w.CreateObject(std::string("Design ") + key).AddComponent<engine::Button>();
      button.SetEnabled(false);
      engine::GameObject& lock = w.CreateObject(key, &button.gameObject());
      buttons.push_back(&button);
      locks.push_back(&lock);
    }
    // Within each pair of lists, the lock and the button it covers share an index. The first three
    // designs go into one pair and the fourth into the other.
    menu->DLockimage = {locks[0]->ref(), locks[1]->ref(), locks[2]->ref()};
    menu->DLockbtn = {buttons[0], buttons[1], buttons[2]};
    menu->Lockimages = {locks[3]->ref()};
    menu->lockedbtn = {buttons[3]};
    // Characters: a button each with its tick (child 0); the second girl is lockable.
    girls.clear();
    for (int i = 0; i < 3; ++i) {
      auto& button = w.CreateObject("Girl" + std::to_string(i + 1)).AddComponent<engine::Button>();
      engine::GameObject& tick = w.CreateObject("Tick", &button.gameObject());
      tick.SetActive(false);
      menu->Charbtn.push_back(button.gameObject().ref());
      menu->Ticks.push_back(tick.ref());
      girls.push_back(&button);
    }
    // Only this girl starts disabled, and AllChars holds her lock alone.
    girls[1]->SetEnabled(false);
    girlLock = &w.CreateObject("girl2Lock", &girls[1]->gameObject());
    menu->AllChars = {girlLock->ref()};
    // The design strip with its page markers.
    engine::GameObject& view = w.CreateObject("View");
    view.transform().rectSize = {800, 400};
    strip = &w.CreateObject("Strip", &view);
    for (int i = 0; i < kPages; ++i) {
      w.CreateObject("Page", strip);
      engine::GameObject& dot = w.CreateObject("RedDot", &view);
      dot.SetActive(false);
      menu->RedDots.push_back(dot.ref());
      engine::GameObject& number = w.CreateObject("Number", &view);
      number.SetActive(i == 0);
      menu->Numbers.push_back(number.ref());
    }
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = strip->ref();
    // The scroll view and the pager both start switched off, since the end of the intro slide is
    // what turns them on.
    scroll.SetEnabled(false);
    pager = &view.AddComponent<flow::ScrollSnapRect>();
    pager->SetEnabled(false);
    menu->MainScroller = strip->ref();
  }

  // Gives the indices of the active objects, so that one comparison checks both what is shown and
  // what is hidden.
  [[nodiscard]] std::vector<int> Shown(const std::vector<engine::ObjectRef>& list) const {
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  flow::SelectionScene* menu = nullptr;
  std::vector<engine::GameObject*> locks;
  std::vector<engine::Button*> buttons;
  std::vector<engine::Button*> girls;
  engine::GameObject* girlLock = nullptr;
  engine::GameObject* strip = nullptr;
  flow::ScrollSnapRect* pager = nullptr;
};

TEST_F(DesignMenuTest, LocksOpenOnlyForAStoredOne) {
  store::KeyValueStore& prefs = tw.Prefs();
  prefs.SetInt(core::stored_keys::kStyle2btnLock, 1);
  prefs.SetInt(core::stored_keys::kStyle3btnLock, 0);
  prefs.SetInt(core::stored_keys::kStyle6btnLock, 2);  // only 1 unlocks
  prefs.SetInt("extraDesignLock", 1);
  prefs.SetInt("girl2Lock", 1);
  Open("DesignSelection");

  // In lock order the stored values 1, 0, 2 and 1 give open, shut, shut, open.
  const std::vector<bool> open = {true, false, false, true};
  for (size_t i = 0; i < open.size(); ++i) {
    SCOPED_TRACE(locks[i]->name);
    EXPECT_EQ(locks[i]->activeSelf(), !open[i]);
    EXPECT_EQ(buttons[i]->enabled(), open[i]);
  }
  EXPECT_FALSE(girlLock->activeSelf());
  EXPECT_TRUE(girls[1]->enabled());
}

TEST_F(DesignMenuTest, AbsentCharacterKeyKeepsTheLock) {
  // Characters are counted from 1, so number 3 ticks index 2.
  core::GameManager::Instance().characterNum = 3;
  Open("DesignSelection");
  EXPECT_TRUE(girlLock->activeSelf());
  EXPECT_FALSE(girls[1]->enabled());
  EXPECT_EQ(Shown(menu->Ticks), std::vector<int>{2});
}

TEST_F(DesignMenuTest, PickingADesignAlwaysGoesThroughLoadingToTheSpa) {
  Open("DesignSelection");
  for (int design : {3, 12}) {
    // Set back in each round, so that the second design cannot pass on the value left by the
    // first.
    core::GameManager::Instance().ScenetoLoad = "MainMenu";
    menu->CallMethod("SelectDesign", std::to_string(design));
    // The scene change takes effect during a frame, so the active scene is checked only after a
    // tick.
    tw.Tick();
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_EQ(core::GameManager::Instance().DesignNo, design);
    EXPECT_EQ(core::GameManager::Instance().ScenetoLoad, "HairSpa");
    // Rebuilds the menu and refreshes the `menu` pointer, which the next round and the call after
    // the loop use.
    Open("DesignSelection");
  }
  menu->SelectDesign(11);  // no such design: a wrongly bound button changes nothing
  tw.Tick();
  EXPECT_EQ(ActiveScene(), "DesignSelection");
  EXPECT_EQ(core::GameManager::Instance().DesignNo, 12);
}

TEST_F(DesignMenuTest, PickingAGirlMovesTheTick) {
  Open("DesignSelection");
  menu->SelectChar(3);
  EXPECT_EQ(core::GameManager::Instance().characterNum, 3);
  EXPECT_EQ(Shown(menu->Ticks), std::vector<int>{2});
  // There are three buttons, so 9 has no tick to move to, and the stored number stays 3.
  menu->SelectChar(9);  // beyond the buttons: ignored
  EXPECT_EQ(core::GameManager::Instance().characterNum, 3);
}

TEST_F(DesignMenuTest, IntroSlideSwitchesPagingOnWithAClick) {
  Open("DesignSelection");
  // The slide takes two seconds: paging is still off at 1.9 s and on at 2.1 s.
  tw.TickSeconds(1.9f);
  EXPECT_FALSE(pager->enabled());
  const size_t clicksBefore = clickVolumes.size();
  // At 1.9 s the expected height is 17 x 0.95 = 16.15. The strip climbs 8.5 units a second, about
  // 0.14 a frame, so 0.3 allows for two frames of difference.
  EXPECT_NEAR(strip->transform().localPosition().y, 17 * 1.9f / 2, 0.3f) << "sliding linearly towards (7.3, 17)";
  tw.TickSeconds(0.2f);
  EXPECT_TRUE(pager->enabled());
  EXPECT_TRUE(pager->GetComponent<engine::ScrollRect>()->enabled());
  EXPECT_EQ(clickVolumes.size(), clicksBefore + 1);
}

TEST_F(DesignMenuTest, PageMarkersFollowThePagerAndStillUpdateWhenClamped) {
  Open("DesignSelection");
  // Switches the pager on directly instead of waiting for the intro slide; the tick lets it start.
  pager->SetEnabled(true);
  tw.Tick();

  pager->NextScreen();
  // Dots pile up to the current page, while only the current page's number shows.
  EXPECT_EQ(Shown(menu->RedDots), (std::vector<int>{0, 1}));
  EXPECT_EQ(Shown(menu->Numbers), std::vector<int>{1});
  pager->PreviousScreen();
  EXPECT_EQ(Shown(menu->RedDots), std::vector<int>{0});
  EXPECT_EQ(Shown(menu->Numbers), std::vector<int>{0});
  pager->PreviousScreen();  // clamped at the first page
  EXPECT_EQ(pager->currentPage(), 0);
  EXPECT_EQ(Shown(menu->Numbers), std::vector<int>{0});

  // Sixteen calls from page 0: thirteen reach the last page, index 13, and three are clamped.
  for (int i = 0; i < kPages + 2; ++i) pager->NextScreen();  // clamped at the last page
  EXPECT_EQ(pager->currentPage(), kPages - 1);
  EXPECT_EQ(Shown(menu->RedDots).size(), static_cast<size_t>(kPages));
  EXPECT_EQ(Shown(menu->Numbers), std::vector<int>{kPages - 1});
}

TEST_F(DesignMenuTest, TheHubShowsTheSoundStateItWasLeftIn) {
  core::GameManager::Instance().SoundOn = false;
  Open("DesignSelection");
  EXPECT_EQ(SoundSprite(), "bg/sound_off");
  menu->Home();
  tw.Tick();
  EXPECT_EQ(ActiveScene(), "DesignSelection");
  // Home leads back to the same scene name, so the history length of 2 is what proves that it was
  // really opened again.
  EXPECT_EQ(world().scenes().history().size(), 2u);
}

}  // namespace
