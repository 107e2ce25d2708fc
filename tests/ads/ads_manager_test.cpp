/*
 * Drives one ad manager, with a fake SDK binding behind each of the two networks, and checks when
 * ads are shown, held back or handed over. A typical test stores its settings and fills, starts
 * the networks, makes a request and then ticks the world, because the ping answer and the
 * networks' reports arrive on later ticks. It then reads the results from the fakes' show and load
 * records, the manager's timers and the placement name. Settings go into the preferences before
 * the networks start, since the settings record is read once per run.
 */
#include "ads/ads_manager.h"

#include <thread>

#include "ads/ad_constants.h"
#include "ads/ads_remote_settings.h"
#include "ads/app_open_adapter.h"
#include "ads/mobile_toast.h"
#include "ads_test_support.h"
#include "core/stored_keys.h"

namespace ads_test {
namespace {

using ads::MobileToast;

// Holds the manager bench with 30 ms as the ping reply, which counts as fine under the default
// limits. A test that needs another quality sets its own reply before making the request.
class AdsManagerTest : public AdsTest {
 protected:
  AdsManagerTest() {
    MakeManager();
    // With test ads on, requests carry the test unit ID, so tests that check their own IDs switch
    // this off first.
    manager->TestAds = true;
    manager->MaxBanner = "max-banner";
    manager->MaxInterstitial = "max-interstitial";
    manager->MaxRewarded = "max-rewarded";
    dev.ping->SetReply(30);
  }
  /// Loaded ads waiting in each network before the request.
  void Fill(AdFormat format, bool admobHas, bool applovinHas) {
    // A format not listed here counts as false in the fake, so its load fails with "no fill".
    admobFake->fills[format] = admobHas;
    applovinFake->fills[format] = applovinHas;
  }
  /// Lets the ping answer and the networks' reports arrive.
  void Settle() { tw.Tick(3); }
};

TEST_F(AdsManagerTest, InterstitialSpacingFollowsRemoteDelayInGameTime) {
  // The other fields keep their built-in values; this one makes the spacing 10 s.
  tw.Prefs().SetString(ads::AdsRemoteSettings::prefsKey, R"({"NextInterstitialDelay":10})");
  StartNetworks();
  // A sent ping is the visible sign that a request got past the spacing check, so the test counts
  // pings rather than shows.
  const auto pingsBefore = dev.ping->Targets().size();

  manager->ShowInterstitial({"HairSpaNext"});  // the first request of a run: timer 0
  Settle();
  ASSERT_EQ(dev.ping->Targets().size(), pingsBefore + 1);
  EXPECT_EQ(analytics::AnalyticsManager::PlacementName.Get(),
            std::vector<std::string>{"HairSpaNext"});
  // The timer holds a moment on the game clock, not a remaining time: a request at t sets it to t
  // + 10. The tolerance covers the ticks run by Settle.
  const float pushedTo = manager->InterstitialTimer;
  EXPECT_NEAR(pushedTo, Clock() + 10, 0.1);

  tw.TickSeconds(5);
  manager->ShowInterstitial({"BraidSceneNextMove"});
  tw.world().time().SetTimeScale(0);  // a paused game: the clock stands, the spacing holds
  // At time scale 0 these 20 s add nothing to the game clock, so about 5 of the 10 s have passed
  // and the request is still refused. Spacing kept in real time would let it through.
  tw.TickSeconds(20);
  manager->ShowInterstitial({"BraidSceneNextMove"});
  Settle();
  EXPECT_EQ(dev.ping->Targets().size(), pingsBefore + 1) << "refused silently within the delay";
  // A refused request must not overwrite the placement either, or later ad events would be filed
  // under a placement that showed nothing.
  EXPECT_EQ(analytics::AnalyticsManager::PlacementName.Get(),
            std::vector<std::string>{"HairSpaNext"});

  tw.world().time().SetTimeScale(1);
  // 5 s + 5.2 s = 10.2 s of game time since the first request, just past the 10 s spacing.
  tw.TickSeconds(5.2f);
  manager->ShowInterstitial({"NextBtnDresup"});
  Settle();
  EXPECT_EQ(dev.ping->Targets().size(), pingsBefore + 2);
  EXPECT_GT(manager->InterstitialTimer, pushedTo);
}

// One row: the ping reply (-1 for a failed ping), which networks hold an ad, and who is expected
// to show it. The last field tells whether the spacing timer moved from 0.
struct ChoiceCase {
  const char* name;
  int pingMs;
  bool admobHas, applovinHas;
  int admobShows, applovinShows;
  bool timerPushed;
};

class InterstitialChoiceTest : public AdsManagerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(InterstitialChoiceTest, PingQualityPicksTheNetwork) {
  const ChoiceCase& c = GetParam();
  Fill(AdFormat::Interstitial, c.admobHas, c.applovinHas);
  StartNetworks();  // mediation preloads at start; AdMob loads on the first request
  // Asking with true starts AdMob's load, and the tick lets its report arrive. Without this step
  // the fallback rows would find nothing ready to show.
  if (c.admobHas) {
    (void)admob->HasInterstitial(true);
    tw.Tick();
  }
  dev.ping->SetReply(c.pingMs);

  manager->ShowInterstitial({"HairSpaNext"});
  Settle();
  EXPECT_EQ(admobFake->ShowsOf(AdFormat::Interstitial), c.admobShows);
  EXPECT_EQ(applovinFake->ShowsOf(AdFormat::Interstitial), c.applovinShows);
  // The timer starts at 0, so above 0 means it was pushed. It moves once the ping has answered,
  // even if no network has an ad, and stays put when the check is silent.
  EXPECT_EQ(manager->InterstitialTimer > 0, c.timerPushed);
}

// With limits of 250 and 600 ms, 30 is fine and asks mediation first, while 300 and -1 answer "not
// fine" and go straight to AdMob. 601 is past the upper limit, so no answer comes, nothing is
// shown and the next request is not held back.
INSTANTIATE_TEST_SUITE_P(
    Pings, InterstitialChoiceTest,
    ::testing::Values(ChoiceCase{"FineGoesToMediation", 30, true, true, 0, 1, true},
                      ChoiceCase{"MediationHasNoneFallsBackToAdmob", 30, true, false, 1, 0, true},
                      ChoiceCase{"SlowPingSkipsMediation", 300, true, true, 1, 0, true},
                      ChoiceCase{"FailedPingSkipsMediation", -1, true, true, 1, 0, true},
                      ChoiceCase{"NeitherHasOne", 30, false, false, 0, 0, true},
                      ChoiceCase{"TooSlowGetsNoAnswer", 601, true, true, 0, 0, false}),
    CaseName<ChoiceCase>);

// No fill is set, so the load itself fails; interImp still keeps the request and shows which unit
// was asked for.
TEST_F(AdsManagerTest, NoInterstitialStartsAnAdmobLoad) {
  StartNetworks();
  manager->ShowInterstitial({"HairSpaHome"});
  Settle();
  EXPECT_EQ(admob->interImp, (ads::AdImpressionData{0, *ads::AdConstants::GetAdmobTestID(AdFormat::Interstitial),
                                                     AdFormat::Interstitial}));
}

// AdMob gets both an interstitial and a rewarded ad ready, so a missing show is due to the removal
// flag and not to an empty network.
TEST_F(AdsManagerTest, RemovedAdsStopEverythingButRewardedAndTheCount) {
  tw.Prefs().SetInt(core::stored_keys::kRemoveAds, 1);
  Fill(AdFormat::Interstitial, true, false);
  Fill(AdFormat::Rewarded, true, false);
  StartNetworks();
  (void)admob->HasInterstitial(true);
  (void)admob->HasRewarded(true);
  tw.TickSeconds(4);  // past the app-open timer's start value
  // Taken after start-up so that the comparison below covers the blocked calls alone.
  const auto pings = dev.ping->Targets().size();

  manager->ShowBanner();
  manager->ShowMREC();
  manager->ShowInterstitial({"HairSpaNext"});
  manager->ShowInterstitial_Static({"HairSpaNext"});
  manager->ShowAppOpen();
  Settle();
  EXPECT_FALSE(admob->BannerStatus);
  EXPECT_FALSE(admob->MrecStatus);
  // An unchanged count shows that the interstitial requests stop before the ping, not merely
  // before the show.
  EXPECT_EQ(dev.ping->Targets().size(), pings);
  EXPECT_TRUE(admob->appOpenImp.AdUnit.empty());
  // Both the plain and the static call count, hence 2.
  EXPECT_EQ(manager->InterstitialCount, 2) << "the app-open count still runs";

  int rewards = 0;
  manager->ShowRewarded([&] { ++rewards; }, {"VideoAd"});
  Settle();
  EXPECT_EQ(admobFake->ShowsOf(AdFormat::Rewarded), 1);
  EXPECT_EQ(rewards, 1);
}

// The default limit is 3 interstitials. Requests 1 to 3 raise the count and move the app-open
// timer to now + 5 s; the 4th passes the limit, sets the count to 0 and leaves the timer alone, so
// an app-open ad can come due.
TEST_F(AdsManagerTest, InterstitialCountPushesAppOpenUntilItPassesTheRemoteLimit) {
  tw.Prefs().SetInt(core::stored_keys::kRemoveAds, 1);  // counts without spacing in the way
  Fill(AdFormat::Interstitial, true, false);
  StartNetworks();
  (void)admob->HasInterstitial(true);
  tw.Tick();
  for (int n = 1; n <= 4; ++n) {
    // Moving the clock 1 s makes a push visible: after a push at t the timer holds t + 5, and
    // another push would make it t + 6. Without the step, the 4th request's missing push could not
    // be told from a repeated one.
    tw.TickSeconds(1);
    const float before = manager->AppOpenTimer;
    manager->ShowInterstitial({"LoadingAdCOunter"});
    if (n <= 3) {
      EXPECT_EQ(manager->InterstitialCount, n);
      // Compared without a tick in between, since the count and the timer change inside the call
      // itself.
      EXPECT_FLOAT_EQ(manager->AppOpenTimer, Clock() + 5) << n;
    } else {
      EXPECT_EQ(manager->InterstitialCount, 0);
      EXPECT_FLOAT_EQ(manager->AppOpenTimer, before) << "the 4th resets the count without a push";
    }
  }
}

// The app-open timer starts at 3 s, so a return at 2 s is refused and one just after 3.1 s is
// accepted.
TEST_F(AdsManagerTest, AppOpenWaitsForItsTimerAndGoesThroughTheQueue) {
  manager->AppOpenIDs = {"open-1"};
  manager->TestAds = false;
  StartNetworks();
  tw.TickSeconds(2);
  manager->OnApplicationPause(false);  // back from the background at 2 s: too early
  // The ticks give the main-thread queue a chance to run, so an empty load list means nothing was
  // queued.
  tw.Tick(2);
  EXPECT_EQ(admobFake->loads.size(), 0u);

  tw.TickSeconds(1.1f);
  manager->OnApplicationPause(true);  // going away asks for nothing
  manager->OnApplicationPause(false);
  EXPECT_TRUE(admob->appOpenImp.AdUnit.empty()) << "asked for on the main-thread queue, not at once";
  tw.Tick();
  EXPECT_EQ(admob->appOpenImp.AdUnit, "open-1");
  // The timer was set when the request ran, about one tick ago, hence the small tolerance.
  EXPECT_NEAR(manager->AppOpenTimer, Clock() + 5, 0.05);
}

// The engine's return from the background, as a player meets it: the first one comes too soon
// after launch, a later one shows one app-open ad where a scene allows them (an AppOpenAdapter),
// and closing it loads the next for the following return without showing it.
TEST_F(AdsManagerTest, ComingBackFromTheBackgroundShowsOneAppOpenAd) {
  manager->AppOpenIDs = {"open-1"};
  manager->TestAds = false;
  Fill(AdFormat::AppOpen, true, false);
  StartNetworks();
  // Without this stored 1, the adapter's first check would answer no and the test would see no ad
  // at all.
  tw.Prefs().SetInt(core::stored_keys::kShowAppOpen, 1);  // not the very first launch
  tw.MakeObject("LaterScene").AddComponent<ads::AppOpenAdapter>();
  tw.Tick();
  // The rest depends on the adapter having switched showing on, so the test stops here if it has
  // not.
  ASSERT_TRUE(admob->ShowAppOpenOnLoad);

  tw.TickSeconds(1.5f);
  tw.PauseAndResume(0.2f);  // back at about 2 s: before the app-open timer's 3 s
  Settle();
  EXPECT_EQ(admobFake->loads.size(), 0u);

  // Together with the roughly 2 s before, this puts the clock at about 3.5 s, past the 3 s start
  // value. From here a refusal can come only from the pause itself.
  tw.TickSeconds(1.5f);
  tw.PauseApp();
  Settle();
  EXPECT_EQ(admobFake->loads.size(), 0u) << "going away asks for nothing";
  tw.ResumeApp();
  EXPECT_NEAR(manager->AppOpenTimer, Clock() + 5, 0.05);
  // Time enough for the whole chain: load, show, close, and the load for the next return.
  tw.TickSeconds(2);
  EXPECT_EQ(admobFake->ShowsOf(AdFormat::AppOpen), 1);
  EXPECT_FALSE(admob->m_IsShowingAppOpenAd) << "closed again";
  // At least two loads against one show: the second ad was fetched after closing and is kept, not
  // shown at once.
  EXPECT_GE(admobFake->loads.size(), 2u) << "the next one is loaded for the next return";

  // The timer was pushed 5 s ahead on the last return, and 2 + 5.5 = 7.5 s have passed since.
  tw.TickSeconds(5.5f);  // past the pushed timer
  tw.PauseAndResume();
  tw.TickSeconds(2);
  EXPECT_EQ(admobFake->ShowsOf(AdFormat::AppOpen), 2);
}

// One row of the rewarded flow: connection and fill going in, then the rewards and toasts
// expected.
struct RewardCase {
  const char* name;
  bool online;
  bool admobHas;
  int rewardReports;  // how often the network reports the reward
  int expectedRewards;
  std::vector<device::ShownToast> toasts;
};

class RewardedFlowTest : public AdsManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedFlowTest, RewardIsGrantedOnceOrTheRightToastShows) {
  const RewardCase& c = GetParam();
  Fill(AdFormat::Rewarded, c.admobHas, false);
  admobFake->grantReward = false;  // the test reports rewards itself, from an SDK thread
  StartNetworks();
  if (c.admobHas) {
    (void)admob->HasRewarded(true);
    tw.Tick();
  }
  // Set after the ad has loaded, so the offline row has an ad ready and is still turned away.
  dev.reachability->Set(c.online ? net::NetworkReachability::ReachableViaLocalAreaNetwork
                                 : net::NetworkReachability::NotReachable);
  // A marker value: if it survives, the request was refused before it recorded its placement.
  analytics::AnalyticsManager::PlacementName = std::vector<std::string>{"Earlier"};

  int rewards = 0;
  std::thread::id rewardThread;
  manager->ShowRewarded(
      [&] {
        ++rewards;
        rewardThread = std::this_thread::get_id();
      },
      {"Counter Incremented"});
  // The ad has to be on show, with its reward callback waiting, before the SDK thread reports.
  Settle();
  std::thread sdk([&] {
    for (int i = 0; i < c.rewardReports; ++i) admobFake->listener.Rewarded();
  });
  // Joining first means both reports are in before the count is read, and that no other thread can
  // still touch the counter.
  sdk.join();
  EXPECT_EQ(rewards, 0) << "nothing runs on the SDK's thread";
  tw.Tick();

  EXPECT_EQ(rewards, c.expectedRewards);
  if (rewards > 0) {
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
  }
  EXPECT_EQ(Toasts(), c.toasts);
  EXPECT_EQ(analytics::AnalyticsManager::PlacementName.Get(),
            std::vector<std::string>{c.online ? "Counter Incremented" : "Earlier"});
  EXPECT_EQ(manager->InterstitialTimer > 0, c.online) << "a rewarded attempt holds back interstitials";
}

// In the first row two reports give one reward, so the callback is used up by the first. In the
// offline row a stray report grants nothing, since no rewarded request is waiting.
INSTANTIATE_TEST_SUITE_P(
    Flows, RewardedFlowTest,
    ::testing::Values(
        RewardCase{"GrantedOnceThoughReportedTwice", true, true, 2, 1, {}},
        RewardCase{"NoVideo", true, false, 0, 0, {{std::string(MobileToast::kNoVideo), true}}},
        RewardCase{"Offline", false, true, 1, 0, {{std::string(MobileToast::kNoInternet), true}}}),
    CaseName<RewardCase>);

TEST_F(AdsManagerTest, RamIsRoundedUpToATenthOfAGigabyte) {
  // The size is MB / 1024, rounded up to one decimal: 1025 gives 1.001 and so 1.1, 3000 gives 2.93
  // and so 3.0, and 1023 gives 0.999 and so 1.0.
  const std::vector<std::pair<int, float>> cases = {{1023, 1.0f}, {1024, 1.0f}, {1025, 1.1f}, {2048, 2.0f},
                                                    {2049, 2.1f}, {3000, 3.0f}, {0, 0.0f}};
  for (const auto& [mb, gb] : cases) {
    dev.deviceInfo->memoryMB = mb;
    // -1 marks the size as not yet measured; without the reset the second case would return the
    // first one's value.
    manager->RamSize = -1;
    EXPECT_FLOAT_EQ(manager->Ram(), gb) << mb << " MB";
    // A fresh measurement would now give 8.0, so an unchanged answer proves the stored value is
    // used.
    dev.deviceInfo->memoryMB = 8192;
    EXPECT_FLOAT_EQ(manager->Ram(), gb) << "measured once";
  }
}

struct StartCase {
  int memoryMB;
  bool flag;
  bool mediation;
};

TEST_F(AdsManagerTest, StartUpWaitsForTheNetworkAndStartsMediationByMemory) {
  const std::vector<StartCase> cases = {
      {2048, false, false}, {2048, true, true}, {2049, false, true}, {1023, true, true}, {900, true, false}};
  for (const StartCase& c : cases) {
    tw.Prefs().SetString(ads::AdsRemoteSettings::prefsKey,
                                  c.flag ? R"({"ShowMediationOn2GB":true})" : R"({"ShowMediationOn2GB":false})");
    // The record is already in memory after the first round, so new text in the store takes effect
    // only through another Load.
    ads::AdsRemoteSettings::Instance().Load();
    dev.deviceInfo->memoryMB = c.memoryMB;
    manager->RamSize = -1;
    // The fakes' counters run on through the loop, so each round compares with its own starting
    // values.
    const int admobStarts = admobFake->initializeCalls;
    const int applovinStarts = applovinFake->initializeCalls;
    manager->Initialize_AdNetworks();
    tw.TickSeconds(5.5f);
    EXPECT_EQ(admobFake->initializeCalls, admobStarts + 1) << c.memoryMB;
    EXPECT_EQ(applovinFake->initializeCalls, applovinStarts + (c.mediation ? 1 : 0)) << c.memoryMB << " " << c.flag;
  }
  EXPECT_TRUE(fetcher->hasInitialized);
}

// The look at 0 s finds no network. The connection returns at 10 s, yet at 14 s nothing has
// started, because the next look is due at 15 s; by 17 s AdMob is running.
TEST_F(AdsManagerTest, StartUpLooksForTheNetworkEveryFifteenSecondsOfRealTime) {
  dev.reachability->Set(net::NetworkReachability::NotReachable);
  tw.world().time().SetTimeScale(0);  // real time: a paused game does not hold the networks back
  manager->Initialize_AdNetworks();
  tw.TickSeconds(10);
  dev.reachability->Set(net::NetworkReachability::ReachableViaCarrierDataNetwork);
  tw.TickSeconds(4);
  EXPECT_EQ(admobFake->initializeCalls, 0);
  tw.TickSeconds(3);  // the 15 s look sees the network; 1 s later AdMob starts
  EXPECT_EQ(admobFake->initializeCalls, 1);
}

// AdMob fills in while mediation has no banner, gives way when one loads, and takes over again
// when it fails. One of the two is visible at each step.
TEST_F(AdsManagerTest, BannerHandsOverBetweenNetworks) {
  applovinFake->fills[AdFormat::Banner] = false;
  admobFake->fills[AdFormat::Banner] = true;
  manager->Initialize_AdNetworks();
  tw.TickSeconds(5.5f);
  ASSERT_TRUE(admob->IsInitialized());
  ASSERT_TRUE(applovin->IsInitialized());

  manager->ShowBanner();  // mediation has no banner yet: AdMob's
  EXPECT_TRUE(admob->BannerStatus);
  EXPECT_FALSE(applovin->BannerStatus);

  // Reported straight through the listener, as a late SDK answer would be; the switch happens on
  // the next tick.
  applovinFake->listener.Loaded(AdFormat::Banner);
  tw.Tick();
  EXPECT_FALSE(admob->BannerStatus);
  EXPECT_TRUE(applovin->BannerStatus);

  applovinFake->listener.FailedToLoad(AdFormat::Banner, "expired");
  tw.Tick();
  EXPECT_TRUE(admob->BannerStatus);
  EXPECT_FALSE(applovin->BannerStatus);
}

// Hiding remembers each view's state. One starts on and the other off, so a resume that simply
// showed everything would fail on the second.
TEST_F(AdsManagerTest, HiddenBannersComeBackAsTheyWere) {
  StartNetworks();
  admob->BannerStatus = true;
  admob->MrecStatus = false;
  manager->HideAllBanners();
  EXPECT_FALSE(admob->BannerStatus);
  manager->ResumeAllBanners();
  EXPECT_TRUE(admob->BannerStatus);
  EXPECT_FALSE(admob->MrecStatus);
}

// The next scene brings its own manager, as reloading the first scene would. The first must remain
// the instance, and the newcomer must be gone.
TEST_F(AdsManagerTest, ASecondManagerGivesWayAndTheFirstOutlivesSceneLoads) {
  tw.world().scenes().Register("Next", 1, [](engine::World& world, std::string&) {
    world.CreateObject("AdsManager").AddComponent<ads::AdsManager>();
    return true;
  });
  tw.world().scenes().LoadScene("Next");
  // The scene load and the removal of the extra manager take effect over the following ticks, so
  // the check waits for both.
  tw.Tick(2);
  EXPECT_EQ(ads::AdsManager::Instance(), manager);
  EXPECT_EQ(tw.world().FindObjectsOfType<ads::AdsManager>().size(), 1u);
}

}  // namespace
}  // namespace ads_test
