// The scene helpers around the ad layer: ads placed by the scene's lists, the loading-screen
// ad panel, the launch-scenario switch, the offline pause, the frame-rate meter and the stall
// count-down.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ab_testing_script.h"
#include "ads/anr.h"
#include "ads/check_internet.h"
#include "ads/loading_ad_counter.h"
#include "ads/test_ad_calls.h"
#include "ads/ui_show_ads.h"
#include "ads/unscale_time.h"
#include "analytics/send_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/store/key_value_store.h"
#include "publisher/publisher_fixture.h"
#include "publisher/zelt_sdk_interface_android.h"

namespace {

using ads::Gorbleton::adsType;
using ads::Gorbleton::UIShowAds;
using Android = publisher::ZeltSDKInterfaceAndroid;

// The stub is told never to answer, so the expected lists hold what the component asked for and no
// consequences of an ad being shown or closed.
class UIShowAdsTest : public publisher_test::PublisherFixture {
 protected:
  UIShowAdsTest() { stub_->SetAnswer(publisher::PublisherStubConfig::Answer::Never); }
  /// The command types sent to the native side since the last call.
  std::vector<int> Sent() {
    std::vector<int> types;
    const auto commands = stub_->Commands();
    // seen_ is a cursor into the stub's growing command list: each call returns only the commands
    // after it and then moves it to the end. Commands left unread would turn up in the next
    // expectation.
    for (size_t i = seen_; i < commands.size(); ++i) types.push_back(commands[i].type);
    seen_ = commands.size();
    return types;
  }
  size_t seen_ = 0;
};

TEST_F(UIShowAdsTest, EachMomentShowsItsListThenHidesItsList) {
  auto& object = tw_.MakeObject("Panel");
  // Kept inactive while the component is added and its lists are filled, because OnEnable would
  // otherwise run with empty lists.
  object.SetActive(false);
  auto& ui = object.AddComponent<UIShowAds>();
  ui.StartShowList = {adsType::Banner};
  ui.StartHidenList = {adsType::BigNative};
  ui.OnEnableShowList = {adsType::BigNative, adsType::Inters};
  ui.OnDisableHidenList = {adsType::Banner, adsType::Inters};  // hiding an interstitial does nothing
  ui.OnDestroyShowList = {adsType::Banner};
  ui.OnDestroyHidenList = {adsType::BigNative};
  object.SetActive(true);
  // The enable list is sent within SetActive itself; the start lists wait for the first tick,
  // which is why the two are read separately.
  EXPECT_EQ(Sent(), (std::vector<int>{Android::kShowBigNative, Android::kShowInters}));
  tw_.Tick();
  EXPECT_EQ(Sent(), (std::vector<int>{Android::kShowBanner, Android::kHideBigNative}));
  for (int round = 0; round < 2; ++round) {  // every disable hides the banner again
    object.SetActive(false);
    EXPECT_EQ(Sent(), (std::vector<int>{Android::kHideBanner}));
    object.SetActive(true);
    // Enabling again repeats the enable list only. A start list that ran twice would add a banner
    // command here.
    EXPECT_EQ(Sent(), (std::vector<int>{Android::kShowBigNative, Android::kShowInters}));
  }
  tw_.world().Destroy(object);
  tw_.Tick();
  // Destroying an active object disables it first, so the order is the disable list's banner, then
  // the destroy show list, then the destroy hide list. The interstitial in the disable list leaves
  // no command.
  EXPECT_EQ(Sent(), (std::vector<int>{Android::kHideBanner, Android::kShowBanner, Android::kHideBigNative}));
}

TEST(LoadingAdCounterTest, LabelsThePlaceEvenWithoutAnAdAndHidesItselfAfterAMoment) {
  testing_support::TestWorld tw;
  auto& panel = tw.MakeObject("LoadingAdPanel");
  auto& counter = panel.AddComponent<ads::LoadingAdCounter>();
  // Emptied first, since this static value could still hold a place from an earlier test and the
  // label would then prove nothing.
  analytics::SendEvents::IntersitialPlace = std::optional<std::string>{};
  counter.ClosePanelCallAd();
  EXPECT_EQ(analytics::SendEvents::IntersitialPlace.Get(), std::optional<std::string>("GamePlay: 30 sec Ad"));
  EXPECT_TRUE(tw.Log().Contains(" Showing Static Ad ... AdMob interstitial etc "));
  // Brackets the delay: the panel must still show after 0.25 s and be gone after 0.35 s in all.
  tw.TickSeconds(0.25f);
  EXPECT_TRUE(panel.activeSelf());
  tw.TickSeconds(0.1f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(ABTestingScriptTest, OnlyAFirstLaunchStoresTheScenario) {
  for (int misWorld : {0, 1}) {
    testing_support::TestWorld tw;
    tw.Prefs().SetInt("GameLaunchMisWold", misWorld);
    // 7 is a marker no launch writes here: it survives when the launch flag is 1, and is replaced
    // by 0 when the flag is 0.
    tw.Prefs().SetInt("GameScenario", 7);
    tw.MakeObject("AB").AddComponent<ads::ABTestingScript>();
    tw.Tick();
    EXPECT_EQ(tw.Prefs().GetInt("GameScenario"), misWorld == 0 ? 0 : 7) << misWorld;
  }
}

struct PauseCase {
  std::string name;
  float timeScale;
  float volume;
};

class CheckInternetTest : public ::testing::TestWithParam<PauseCase> {
 protected:
  // The volume is static and outlives the test world, so a muted or quiet case would leak into
  // later tests without this.
  ~CheckInternetTest() override { engine::AudioListener::volume = 1; }
};

TEST_P(CheckInternetTest, OfflinePausesAndSilencesBehindThePanelAndOnlineRestoresExactly) {
  const PauseCase& c = GetParam();
  testing_support::TestWorld tw;
  auto& panel = tw.MakeObject("NoInternetPanel");
  panel.SetActive(false);
  auto& watch = tw.MakeObject("CheckInternet").AddComponent<ads::CheckInternet>();
  watch.obj = &panel;
  tw.world().time().SetTimeScale(c.timeScale);
  engine::AudioListener::volume = c.volume;
  tw.Tick(3);
  EXPECT_TRUE(tw.Log().Contains("Connnected"));
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(tw.world().time().timeScale(), c.timeScale);  // online: nothing is touched

  tw.Devices().reachability->Set(net::NetworkReachability::NotReachable);
  // At 60 frames a second 120 ticks make the 2 s, and the 121st steps just past it.
  tw.Tick(121);  // 2 s of real time, whatever the time scale
  EXPECT_TRUE(tw.Log().Contains("Not Connnected"));
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(tw.world().time().timeScale(), 0.0f);
  EXPECT_EQ(engine::AudioListener::volume, 0.0f);
  // Further checks while offline must not take the paused scale of 0 for the value to restore; the
  // expectations after reconnecting would then fail.
  tw.Tick(240);  // still offline: still paused
  EXPECT_EQ(tw.world().time().timeScale(), 0.0f);

  tw.Devices().reachability->Set(net::NetworkReachability::ReachableViaLocalAreaNetwork);
  tw.Tick(121);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(tw.world().time().timeScale(), c.timeScale);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, c.volume);
}

// AlreadyMuted shows that coming online does not unmute a silent game, and SlowedAndQuiet that the
// earlier values return rather than a plain 1.
INSTANTIATE_TEST_SUITE_P(States, CheckInternetTest,
                         ::testing::Values(PauseCase{"Playing", 1.0f, 1.0f}, PauseCase{"AlreadyMuted", 1.0f, 0.0f},
                                           PauseCase{"SlowedAndQuiet", 0.5f, 0.3f}),
                         [](const auto& p) { return p.param.name; });

TEST(AnrTest, RoundsHalvesToTheEvenRate) {
  // Exact halves go to the even neighbour: 1.5 and 2.5 both give 2, 0.5 gives 0 and 3.5 gives 4.
  // 2.51 is past the half and gives 3.
  const std::pair<double, int> cases[] = {{1.4, 1}, {1.5, 2}, {2.5, 2}, {0.5, 0}, {3.5, 4}, {2.51, 3}, {59.9, 60}};
  for (auto [rate, rounded] : cases) EXPECT_EQ(ads::ANR::RoundRate(rate), rounded) << rate;
}

// Frames as slow as the rate says, on the engine's own cap of a frame's game time: the meter
// divides by real seconds, which that cap must not shorten.
TEST(AnrTest, ShowsTheWarningOnlyBelowTwoFramesASecond) {
  // The rates stay clear of exact halves: 1.4 and 0.6 both round to 1 and warn, while 2.6 rounds
  // to 3 and does not.
  for (const auto& [fps, warned] : {std::pair{1.4, true}, std::pair{0.6, true}, std::pair{2.6, false},
                                    std::pair{60.0, false}}) {
    testing_support::TestWorld tw(testing_support::TestWorldOptions{.frameSeconds = 1.0 / fps});
    auto& warning = tw.MakeObject("SlowWarning");
    auto& label = tw.MakeObject("Fps").AddComponent<engine::Text>();
    auto& meter = tw.MakeObject("ANR").AddComponent<ads::ANR>();
    meter.pop = &warning;
    meter.fpstxt = &label;
    meter.frequency = 2.0f;
    // Runs at least 6 s of frames at each rate: 60 fps needs 360 ticks, while at 2.6 fps the
    // minimum of 20 ticks already lasts about 7.7 s.
    tw.Tick(static_cast<int>(std::max(20.0, 6.0 * fps)));
    EXPECT_EQ(warning.activeSelf(), warned) << fps;
    EXPECT_EQ(meter.FPSCount, ads::ANR::RoundRate(fps)) << fps;
    EXPECT_EQ(label.text, meter.fps);
    EXPECT_EQ(meter.fps, "FPS: " + std::to_string(meter.FPSCount));
  }
}

TEST(UnscaleTimeTest, TheFifthStepReportsTheStallAndSwitchingOffStartsAgain) {
  testing_support::TestWorld tw;
  auto& object = tw.MakeObject("Stall");
  auto& count = tw.MakeObject("Count").AddComponent<engine::Text>();
  auto& anrLabel = tw.MakeObject("AnrText").AddComponent<engine::Text>();
  anrLabel.gameObject().SetActive(false);
  auto& timer = object.AddComponent<ads::UnscaleTime>();
  timer.countxt = &count;
  timer.ANRtxt = &anrLabel;
  // The component was added to an active object before its labels were set; switching off and on
  // starts the count again with them in place.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(count.text, "5");
  // Steps are called by hand, so no time has to pass: four of them take 5 down to 1, one short of
  // the report.
  for (int i = 0; i < 4; ++i) timer.CallTimer();
  EXPECT_EQ(count.text, "1");
  EXPECT_FALSE(tw.Log().Contains("ANR Generated"));
  object.SetActive(false);  // switched off: the count starts again
  object.SetActive(true);
  // Eight steps have now been made in all. Had the count carried over the switch-off, the stall
  // would have been reported on the first of these four.
  for (int i = 0; i < 4; ++i) timer.CallTimer();
  EXPECT_FALSE(tw.Log().Contains("ANR Generated"));
  timer.CallTimer();
  EXPECT_EQ(count.text, "0");
  EXPECT_TRUE(tw.Log().Contains("ANR Generated"));
  EXPECT_TRUE(anrLabel.gameObject().activeSelf());
}

TEST(TestAdCallsTest, TheRewardButtonsAddToTheStoredScoreAndShowIt) {
  testing_support::TestWorld tw;
  auto& label = tw.MakeObject("Score").AddComponent<engine::Text>();
  auto& panel = tw.MakeObject("TestPanel").AddComponent<ads::TestAdCalls>();
  panel.RewardedText = &label;
  tw.Tick();
  EXPECT_EQ(label.text, "0");
  panel.AddReward();
  panel.AddBigReward();
  // Both rewards add to the same stored score, which began at 0, and the label must follow without
  // another tick.
  EXPECT_EQ(tw.Prefs().GetInt("Score"), 100300);
  EXPECT_EQ(label.text, "100300");
  panel.RemoveAds();
  EXPECT_EQ(tw.Prefs().GetInt("RemoveAds"), 1);
  panel.Reset();
  EXPECT_EQ(tw.Prefs().GetInt("RemoveAds"), 0);
}

}  // namespace
