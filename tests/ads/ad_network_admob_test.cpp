/*
 * Drives the adapter against a fake SDK that records every load and reports back through a
 * listener. The fixture fills the manager's id lists; a test then sets an index or flag, makes a
 * request or sends a report, and compares the adapter's impression records with the fake's loads.
 * Reports are queued, so a tick has to pass before their effect can be read. Several tests start
 * the networks first, because `HasInterstitial` requests nothing before that.
 */
#include "ads/ad_network_admob.h"

#include <thread>

#include "ads/ad_constants.h"
#include "ads_test_support.h"
#include "analytics/event_sink.h"

namespace ads_test {
namespace {

using ads::AdImpressionData;

class AdNetworkAdmobTest : public AdsTest {
 protected:
  // The list lengths matter to the tests: three interstitial ids give a waterfall to walk, the
  // single MREC id makes index 1 out of range, and the second rewarded id is empty on purpose.
  AdNetworkAdmobTest() {
    MakeManager();
    manager->BannerIDs = {"banner-0", "banner-1"};
    manager->MrecIDs = {"mrec-0"};
    manager->InterstitialIDs = {"inter-0", "inter-1", "inter-2"};
    manager->RewardedIDs = {"reward-0", ""};
    manager->AppOpenIDs = {"open-0", "open-1", "open-2"};
  }
};

// One request and its outcome; an empty `recorded` means that nothing may be loaded.
struct PickCase {
  const char* name;
  bool testAds;
  AdFormat format;
  int index;
  std::optional<AdImpressionData> recorded;
};

class AdUnitPickTest : public AdNetworkAdmobTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AdUnitPickTest, RequestRecordsTheAdUnitOfTheFormatsIndex) {
  const PickCase& c = GetParam();
  manager->TestAds = c.testAds;
  AdImpressionData* record = nullptr;
  switch (c.format) {
    case AdFormat::Banner: admob->bannerIndex = c.index; admob->RequestBanner(); record = &admob->bannerImp; break;
    case AdFormat::MREC: admob->mrecIndex = c.index; admob->RequestMREC(); record = &admob->mrecImp; break;
    case AdFormat::Interstitial: admob->interIndex = c.index; admob->RequestInterstitial(); record = &admob->interImp; break;
    case AdFormat::Rewarded: admob->rewardIndex = c.index; admob->RequestRewardedAd(); record = &admob->rewardedImp; break;
    case AdFormat::AppOpen: admob->appOpenIndex = c.index; admob->RequestAppOpenAd(); record = &admob->appOpenImp; break;
    // No row uses this format; failing here also keeps the null `record` from being read below.
    case AdFormat::NativeAd: FAIL();
  }
  if (c.recorded) {
    EXPECT_EQ(*record, *c.recorded);
    ASSERT_EQ(admobFake->loads.size(), 1u);
    EXPECT_EQ(admobFake->loads[0], *c.recorded);
  } else {
    // A refused request must leave the record at its defaults, not half filled with an index or
    // format.
    EXPECT_EQ(*record, AdImpressionData{});
    EXPECT_TRUE(admobFake->loads.empty());
  }
  // The loading flag may rise only for an app-open request that really went out; a refused one, or
  // another format, must leave it down.
  EXPECT_EQ(admob->LoadingAppOpen, c.format == AdFormat::AppOpen && c.recorded.has_value());
}

// Test mode swaps the id but keeps index and format. That is why rewarded index 1 loads with test
// ads on, yet is refused with them off, where its list entry is empty.
INSTANTIATE_TEST_SUITE_P(
    Units, AdUnitPickTest,
    ::testing::Values(
        PickCase{"ListEntry", false, AdFormat::Interstitial, 2, AdImpressionData{2, "inter-2", AdFormat::Interstitial}},
        PickCase{"AppOpenMarksLoading", false, AdFormat::AppOpen, 1, AdImpressionData{1, "open-1", AdFormat::AppOpen}},
        PickCase{"MrecTestUnitIsTheBanners", true, AdFormat::MREC, 0,
                 AdImpressionData{0, "ca-app-pub-3940256099942544/6300978111", AdFormat::MREC}},
        PickCase{"TestUnitIgnoresTheList", true, AdFormat::Rewarded, 1,
                 AdImpressionData{1, "ca-app-pub-3940256099942544/5224354917", AdFormat::Rewarded}},
        PickCase{"EmptyIdIsNotRequested", false, AdFormat::Rewarded, 1, std::nullopt},
        PickCase{"IndexPastTheListIsNotRequested", false, AdFormat::MREC, 1, std::nullopt},
        PickCase{"NegativeIndexIsNotRequested", false, AdFormat::Banner, -1, std::nullopt}),
    CaseName<PickCase>);

TEST_F(AdNetworkAdmobTest, HasInterstitialAsksForALoadOnlyWhenInitialised) {
  EXPECT_FALSE(admob->HasInterstitial(true));
  EXPECT_TRUE(admobFake->loads.empty()) << "not initialised: nothing requested";

  StartNetworks(false);
  // The call returns false even though it has just started a load, as the record on the next line
  // shows.
  EXPECT_FALSE(admob->HasInterstitial(true)) << "a request is not an ad";
  EXPECT_EQ(admob->interImp, (AdImpressionData{0, "inter-0", AdFormat::Interstitial}));
}

TEST_F(AdNetworkAdmobTest, FailedLoadsWalkTheWaterfallOnce) {
  StartNetworks(false);
  (void)admob->HasInterstitial(true);  // inter-0, then 1 and 2 fail in the same drain
  tw.Tick();
  std::vector<std::string> tried;
  for (const auto& load : admobFake->loads) tried.push_back(load.AdUnit);
  // No fill is set, so every load fails and moves on to the next id. After the third failure the
  // index wraps from 2 to 0 and the walk stops; a fourth entry here would mean endless requests.
  EXPECT_EQ(tried, (std::vector<std::string>{"inter-0", "inter-1", "inter-2"}));
  EXPECT_EQ(admob->interIndex, 0) << "back to the first id, without another request";
}

TEST_F(AdNetworkAdmobTest, LoadNextAppOpenWrapsWithoutARequest) {
  // With three ids, 2 is the last index: the step wraps to 0 and stays quiet, while the next one,
  // from 0 to 1, does request.
  admob->appOpenIndex = 2;
  admob->m_IsShowingAppOpenAd = true;
  admob->LoadNextAppOpen();
  EXPECT_EQ(admob->appOpenIndex, 0);
  EXPECT_FALSE(admob->m_IsShowingAppOpenAd);
  EXPECT_TRUE(admobFake->loads.empty());

  admob->LoadNextAppOpen();
  EXPECT_EQ(admob->appOpenIndex, 1);
  EXPECT_EQ(admob->appOpenImp.AdUnit, "open-1");
}

TEST_F(AdNetworkAdmobTest, BannerRefreshRestartsTheListAfterItsPeriod) {
  admobFake->fills[AdFormat::Banner] = true;
  StartNetworks(false);
  admob->BannerStatus = true;
  admob->bannerIndex = 1;
  tw.TickSeconds(60);
  EXPECT_EQ(admob->bannerIndex, 1) << "BannerRefreshTime -1 never refreshes";

  admob->BannerRefreshTime = 30;
  // Starting from zero makes the 30 s count from here: 29.9 s is just short, and another 0.2 s
  // crosses it.
  admob->BannerTimer = 0;
  tw.TickSeconds(29.9f);
  EXPECT_EQ(admob->bannerIndex, 1);
  const auto loads = admobFake->loads.size();
  tw.TickSeconds(0.2f);
  EXPECT_EQ(admob->bannerIndex, 0);
  // The timer starts over at the refresh, so it holds at most the small rest of the last wait.
  EXPECT_LT(admob->BannerTimer, 0.2f);
  EXPECT_TRUE(admob->BannerStatus);
  ASSERT_EQ(admobFake->loads.size(), loads + 1);
  EXPECT_EQ(admobFake->loads.back().AdUnit, "banner-0");
}

TEST_F(AdNetworkAdmobTest, SdkCallbacksFromAnotherThreadApplyOnTheMainThread) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) admobFake->fills[f] = true;
  StartNetworks(false);
  admob->interIndex = 2;
  admob->rewardIndex = 1;
  // Index 1 still has an entry after it, so ending at open-0 shows that closing an app-open ad
  // restarts the list instead of stepping on to open-2.
  admob->appOpenIndex = 1;
  admob->m_IsShowingAppOpenAd = true;
  admob->BannerWasActive = true;
  std::thread sdk([listener = admobFake->listener] {
    listener.Closed(AdFormat::Interstitial);
    listener.Closed(AdFormat::Rewarded);
    listener.Closed(AdFormat::AppOpen);
  });
  // Joining before the check means the calls have all returned, so an unchanged index proves they
  // were queued and not merely late.
  sdk.join();
  EXPECT_EQ(admob->interIndex, 2) << "the SDK's thread touches no adapter state";

  tw.Tick();
  EXPECT_EQ(admob->interImp.AdUnit, "inter-0");
  EXPECT_EQ(admob->rewardedImp.AdUnit, "reward-0");
  EXPECT_EQ(admob->appOpenImp.AdUnit, "open-0");
  EXPECT_FALSE(admob->m_IsShowingAppOpenAd);
  EXPECT_TRUE(admob->BannerStatus) << "the manager brings the banners back after an app-open ad";
}

TEST_F(AdNetworkAdmobTest, ImpressionReportsThePlacementEvent) {
  StartNetworks(false);
  analytics::AnalyticsManager::PlacementName = std::vector<std::string>{"HairSpaNext"};
  analytics::RecordingEventSink sink;
  analytics::ScopedEventSink scoped(sink);
  admobFake->listener.Impression(AdFormat::Interstitial);
  admobFake->listener.Impression(AdFormat::Rewarded);
  // The events are sent while the queue drains, so the sink must still be in place during this
  // tick.
  tw.Tick();
  EXPECT_EQ(sink.Texts(), (std::vector<std::string>{R"({"Interstitial":"HairSpaNext"})", R"({"Rewarded":"HairSpaNext"})"}));
}

TEST_F(AdNetworkAdmobTest, ReportsForAGoneAdapterAreDropped) {
  StartNetworks(false);
  // A copy of the listener stays callable after the adapter is destroyed, like an SDK that reports
  // late.
  const ads::AdSdkListener late = admobFake->listener;
  tw.world().Destroy(admob->gameObject());
  tw.Tick();
  late.Loaded(AdFormat::Interstitial);
  late.Closed(AdFormat::AppOpen);
  // The late reports are drained here, with their adapter gone; the test passes if they are
  // dropped without touching it.
  tw.Tick();
  EXPECT_EQ(ads::AdsManager::Instance(), nullptr);
}

}  // namespace
}  // namespace ads_test
