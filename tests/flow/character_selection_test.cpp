/*
 * Plays the character menu: its privacy, sound and exit controls, the opening slide of the strip,
 * the pick of a girl and the link buttons. The menu is registered as a scene whose builder runs on
 * each load, so opening it again gives a new menu while stored keys and the sound choice carry
 * over within the world. Tests therefore set whatever the builder or the menu reads before they
 * call Open, and afterwards look at the parts through pointers the builder has renewed. The link
 * tests add a settings file in the data folder and compare what the device's URL opener was asked
 * to open.
 */
#include "flow/character_selection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ads/check_internet.h"
#include "flow/app_quit.h"
#include "flow/scroll_snap_rect.h"
#include "core/stored_keys.h"
#include "menu_test_support.h"
#include "platform/store/key_value_store.h"

namespace {

// Base of the menu tests. Pointers to menu parts are valid only after Open, and a later Open
// replaces them.
class CharacterMenuTest : public flow_test::MenuTest {
 protected:
  // The world options are a parameter because the link tests need a world set up differently from
  // the SourceData() default.
  explicit CharacterMenuTest(testing_support::TestWorldOptions options = SourceData()) : MenuTest(options) {
    RegisterScene("CharacterSelection", 0, [this](engine::World& w) { BuildMenu(w); });
    RegisterScene("DesignSelection", 1);
  }

  // Runs at each load of the scene, also for the second world of the restart test, so it must
  // create everything in `w` and not in the fixture's own world.
  void BuildMenu(engine::World& w) {
    menu = &w.CreateObject("Menu").AddComponent<flow::CharacterSelection>();
    AddMenuParts(w, *menu, privacyLaidOutShown);
    engine::GameObject& view = w.CreateObject("View");
    strip = &w.CreateObject("Strip", &view);
    w.CreateObject("Girl1", strip);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = strip->ref();
    // Scrolling and paging both start switched off; the slide test relies on this to see them come
    // on when the strip has arrived.
    scroll.SetEnabled(false);
    view.AddComponent<flow::ScrollSnapRect>().SetEnabled(false);
    menu->MainScroller = strip->ref();
  }

  flow::CharacterSelection* menu = nullptr;
  engine::GameObject* strip = nullptr;
  // Read while the menu is being built, so a change takes effect at the next Open.
  bool privacyLaidOutShown = false;
};

TEST_F(CharacterMenuTest, PrivacyPanelOpensByItselfOnTheFirstRunOnly) {
  Open("CharacterSelection");
  EXPECT_TRUE(privacyPanel->activeSelf());
  // The key is already 1 while the panel still shows: it is stored by the opening, not by
  // AcceptPrivacy.
  EXPECT_EQ(tw.Prefs().GetInt(core::stored_keys::kPrivacy), 1);
  menu->AcceptPrivacy();
  EXPECT_FALSE(privacyPanel->activeSelf());

  privacyLaidOutShown = true;  // a later run: the key closes even a panel laid out open
  Open("CharacterSelection");
  EXPECT_FALSE(privacyPanel->activeSelf());
  menu->PrivacyClick();
  EXPECT_TRUE(privacyPanel->activeSelf());
}

// The choice lives in GameManager and not in the menu, which is why a rebuilt menu still shows the
// sound_off sprite. Each toggle must change the flag, the master volume and the sprite together.
TEST_F(CharacterMenuTest, SoundToggleSetsMasterVolumeAndSpriteAfterTheClick) {
  Open("CharacterSelection");
  EXPECT_EQ(SoundSprite(), "bg/sound_on");

  menu->CallMethod("SoundOnOff");
  EXPECT_FALSE(core::GameManager::Instance().SoundOn);
  EXPECT_EQ(engine::AudioListener::volume, 0);
  EXPECT_EQ(SoundSprite(), "bg/sound_off");
  // clickVolumes holds one entry for each click, the master volume at that moment: 1 here,
  // although the volume is 0 once the call returns.
  ASSERT_EQ(clickVolumes.size(), 1u);
  EXPECT_EQ(clickVolumes[0], 1) << "the click starts before the sound goes off";
  EXPECT_TRUE(tw.Log().Contains(" Sound Played is = "));

  Open("CharacterSelection");  // another scene of the same run keeps it off
  EXPECT_EQ(SoundSprite(), "bg/sound_off");

  menu->SoundOnOff();
  EXPECT_TRUE(core::GameManager::Instance().SoundOn);
  EXPECT_EQ(engine::AudioListener::volume, 1);
  EXPECT_EQ(SoundSprite(), "bg/sound_on");
}

TEST_F(CharacterMenuTest, ARestartComesBackWithSoundOn) {
  Open("CharacterSelection");
  menu->SoundOnOff();
  ASSERT_FALSE(core::GameManager::Instance().SoundOn);

  // A new launch is a new world with the same menu in it.
  testing_support::TestWorld relaunch(SourceData());
  engine::AudioListener::volume = 1;  // the audio layer still keeps it for the whole process
  // The builder is the fixture's own, so after this load `menu` and the sprite check refer to the
  // relaunched world.
  relaunch.world().scenes().Register("CharacterSelection", 0,
                                     [this](engine::World& w, std::string&) {
                                       BuildMenu(w);
                                       return true;
                                     });
  relaunch.world().scenes().LoadScene("CharacterSelection");
  relaunch.Tick();
  EXPECT_TRUE(core::GameManager::Instance().SoundOn);
  EXPECT_EQ(engine::AudioListener::volume, 1);
  EXPECT_EQ(SoundSprite(), "bg/sound_on");
}

TEST_F(CharacterMenuTest, BackKeyOpensTheExitPanelOnItsReleaseAndItStaysUntilAnswered) {
  Open("CharacterSelection");
  tw.PressBackKey();
  tw.Tick(30);  // held for half a second, its repeats included
  // Stands for a key repeat: another down event with no release in between. Neither the long hold
  // nor the repeat may open the panel.
  world().input().PushBackKeyDown();
  tw.Tick();
  EXPECT_FALSE(exitPanel->activeSelf()) << "the back key acts when it is released";
  tw.ReleaseBackKey();
  EXPECT_TRUE(exitPanel->activeSelf());
  // A second full press must leave the panel open; if the key toggled it, this press would close
  // it.
  tw.PressBackKey();
  tw.ReleaseBackKey();
  EXPECT_TRUE(exitPanel->activeSelf());
  menu->CallMethod("NoExit");
  EXPECT_FALSE(exitPanel->activeSelf());
  EXPECT_FALSE(flow::AppQuitRequested(world()));

  // NoExit closed the panel without asking to quit, so the key has to open it again before YesExit
  // can be answered.
  tw.PressBackKey();
  tw.ReleaseBackKey();
  menu->CallMethod("YesExit");
  EXPECT_TRUE(flow::AppQuitRequested(world()));
}

// The no-internet panel lies over the menu: a quit dialog opened behind it could be neither
// answered nor closed, so the panel takes the back key for as long as it shows.
TEST_F(CharacterMenuTest, TheNoInternetPanelTakesTheBackKeyWhileItShows) {
  Open("CharacterSelection");
  engine::GameObject& watchObject = tw.MakeObject("ConnectionWatch");
  engine::GameObject& panel = tw.MakeObject("NoInternetPanel", &watchObject);
  // Starts hidden, so that it can only be the connection watch that shows it.
  panel.SetActive(false);
  watchObject.AddComponent<ads::CheckInternet>().obj = &panel;
  tw.Devices().reachability->Set(net::NetworkReachability::NotReachable);
  tw.Tick(3);
  ASSERT_TRUE(panel.activeSelf());
  // This menu is built with the panel already up, so it never sees the panel appear and must still
  // leave the key to it.
  Open("CharacterSelection");  // the watch and its panel stay across scenes
  ASSERT_TRUE(panel.activeSelf());

  tw.PressBackKey();
  tw.ReleaseBackKey();
  EXPECT_FALSE(exitPanel->activeSelf()) << "pressed and released behind the panel";
  // The press falls while the panel shows and the release after it has gone. Since the menu acts
  // on release, checking for the panel only at that moment would open the exit dialog from a press
  // that was not meant for it.
  tw.PressBackKey();  // held down while the network comes back
  tw.Devices().reachability->Set(net::NetworkReachability::ReachableViaLocalAreaNetwork);
  tw.TickSeconds(2.1f);
  ASSERT_FALSE(panel.activeSelf());
  tw.ReleaseBackKey();
  EXPECT_FALSE(exitPanel->activeSelf()) << "a press the panel took keeps its release";

  // Both halves of this press come after the panel has closed, which shows that the key is not
  // held back for longer than the one press.
  tw.PressBackKey();
  tw.ReleaseBackKey();
  EXPECT_TRUE(exitPanel->activeSelf()) << "online, the back key is the menu's again";
}

// Samples the slide twice: at 0.5 seconds the strip is past 800 but paging is still off, and at
// 1.1 seconds in all the slide is over and both components are on. A pager working earlier would
// move the same strip as the slide.
TEST_F(CharacterMenuTest, IntroSlideThenPagingIsSwitchedOn) {
  Open("CharacterSelection");
  engine::GameObject& view = strip->transform().parent()->gameObject();
  tw.TickSeconds(0.5f);
  EXPECT_FALSE(view.GetComponent<flow::ScrollSnapRect>()->enabled()) << "no paging during the slide";
  EXPECT_GT(strip->transform().localPosition().x, 800) << "sliding towards 1705.5";
  tw.TickSeconds(0.6f);
  // The pager takes the strip over at its starting page.
  EXPECT_TRUE(view.GetComponent<flow::ScrollSnapRect>()->enabled());
  EXPECT_EQ(view.GetComponent<flow::ScrollSnapRect>()->currentPage(), 0);
  EXPECT_TRUE(view.GetComponent<engine::ScrollRect>()->enabled());
}

TEST_F(CharacterMenuTest, PickingAGirlOpensTheDesignMenu) {
  Open("CharacterSelection");
  // Unlike the list panel, where a separate NextMove follows, the pick alone leads on to the
  // design menu here.
  menu->CallMethod("SelectChar", "3");
  tw.Tick();
  EXPECT_EQ(core::GameManager::Instance().characterNum, 3);
  EXPECT_EQ(ActiveScene(), "DesignSelection");
  EXPECT_EQ(clickVolumes.size(), 1u);
}

/// The link buttons read their addresses from the data folder's config/links.json.
class CharacterMenuLinksTest : public CharacterMenuTest {
 protected:
  // Plain options instead of SourceData(), so the links come from the file each test writes.
  CharacterMenuLinksTest() : CharacterMenuTest(testing_support::TestWorldOptions{}) {}

  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before Open is called.
  void WriteLinks(const std::string& json) {
    std::filesystem::create_directories(tw.dataDir() / "config");
    std::ofstream(tw.dataDir() / "config" / "links.json") << json;
  }
};

// One settings file, one button and the exact list of addresses that must reach the opener; an
// empty list means that nothing may be opened. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct LinkCase {
  const char* name;
  const char* links;   // the settings file
  const char* method;  // the button
  std::vector<std::string> opened;
};

class CharacterMenuLinkCases : public CharacterMenuLinksTest, public ::testing::WithParamInterface<LinkCase> {};

// The click is expected in the refused cases too, so a button with no usable address still answers
// the finger.
TEST_P(CharacterMenuLinkCases, OpensOnlyASetWebAddress) {
  const LinkCase& c = GetParam();
  WriteLinks(c.links);
  Open("CharacterSelection");
  menu->CallMethod(c.method);
  EXPECT_EQ(dev.urlOpener->Opened(), c.opened);
  EXPECT_EQ(clickVolumes.size(), 1u) << "every link button clicks";
}

// The first three cases cover each button with a web address, over both https and http. The other
// six open nothing: an empty value, an absent key, a file address, a value starting with dashes, a
// number instead of text, and a file cut off before its closing quote and brace, which does not
// parse as JSON.
INSTANTIATE_TEST_SUITE_P(
    Links, CharacterMenuLinkCases,
    ::testing::Values(
        LinkCase{"PrivacyPolicy", R"({"privacyPolicyUrl": "https://127.0.0.1/privacy"})", "VisitSite",
                 {"https://127.0.0.1/privacy"}},
        LinkCase{"StorePage", R"({"storePageUrl": "http://127.0.0.1/store"})", "YesRateApp", {"http://127.0.0.1/store"}},
        LinkCase{"DeveloperPage", R"({"developerPageUrl": "https://127.0.0.1/dev"})", "MoreGm",
                 {"https://127.0.0.1/dev"}},
        LinkCase{"EmptyOpensNothing", R"({"privacyPolicyUrl": ""})", "VisitSite", {}},
        LinkCase{"NoStorePrefixOpensNothing", "{}", "YesRateApp", {}},
        LinkCase{"LocalFileRefused", R"({"privacyPolicyUrl": "file:///etc/passwd"})", "VisitSite", {}},
        LinkCase{"OptionLikeRefused", R"({"developerPageUrl": "--help"})", "MoreGm", {}},
        LinkCase{"WrongTypeIgnored", R"({"privacyPolicyUrl": 7})", "VisitSite", {}},
        LinkCase{"BrokenFileIgnored", R"({"privacyPolicyUrl": "https://127.0.0.1/)", "VisitSite", {}}),
    [](const ::testing::TestParamInfo<LinkCase>& p) { return std::string(p.param.name); });

// With an empty settings object neither button has an address, yet both names must still be
// logged.
TEST_F(CharacterMenuLinksTest, LinkButtonsLogTheirNames) {
  WriteLinks("{}");
  Open("CharacterSelection");
  menu->VisitSite();
  menu->YesRateApp();
  EXPECT_TRUE(tw.Log().Contains("Privacy Link"));
  EXPECT_TRUE(tw.Log().Contains("Rating Link"));
}

}  // namespace
