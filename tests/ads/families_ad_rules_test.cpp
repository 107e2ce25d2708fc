// Families mode through the real ad layer: no app-open ad, no interstitial before the first
// finished play or between the steps of one, and every request child-directed for general
// audiences. Each rule is also run in the default mode, which keeps the ads as they were.
#include "ads/families_ad_rules.h"

#include <fstream>

#include "ads/ads_manager.h"
#include "ads_test_support.h"
#include "core/families_play.h"
#include "core/stored_keys.h"
#include "platform/engine/scene_manager.h"

namespace ads_test {
namespace {

class FamiliesAdsTest : public AdsTest, public ::testing::WithParamInterface<bool> {
 protected:
  FamiliesAdsTest() {
    dev.services.app.familiesMode = GetParam();
    // Empty stand-ins of the scenes the rules look at: the menu, two steps of a play and the
    // loading screen.
    const char* names[] = {"DesignSelection", "HairSpa", "DressUp", "Loading"};
    std::filesystem::create_directories(tw.dataDir() / "scenes");
    for (int i = 0; i < 4; ++i) {
      const auto file = tw.dataDir() / "scenes" / (std::string(names[i]) + ".json");
      std::ofstream(file) << R"({"name": ")" << names[i] << R"(", "objects": []})";
      tw.world().scenes().RegisterFile(names[i], i, file.string());
    }
    Load("DesignSelection");
    MakeManager();
    manager->TestAds = true;
    dev.ping->SetReply(30);
    admobFake->fills[AdFormat::Interstitial] = true;
    admobFake->fills[AdFormat::AppOpen] = true;
    StartNetworks(false);
    (void)admob->HasInterstitial(true);  // one loaded and waiting
    tw.Tick();
  }
  bool families() const { return GetParam(); }
  void Load(const char* scene) {
    tw.world().scenes().LoadScene(scene);
    tw.Tick();
  }
  /// Asks for an interstitial past the spacing timer; true when one was shown.
  bool Interstitial(const char* placement) {
    const int before = admobFake->ShowsOf(AdFormat::Interstitial);
    manager->ResetInterstitialTime();
    tw.TickSeconds(0.1f);
    manager->ShowInterstitial({placement});
    tw.Tick(3);
    (void)admob->HasInterstitial(true);
    tw.Tick();
    return admobFake->ShowsOf(AdFormat::Interstitial) > before;
  }
};

TEST_P(FamiliesAdsTest, NoAppOpenAdAtLaunchOrOnComingBack) {
  manager->AppOpenIDs = {"open-1"};
  tw.Prefs().SetInt(core::stored_keys::kShowAppOpen, 1);  // not the very first launch
  admob->ShowAppOpenOnLoad = true;
  tw.TickSeconds(4);  // past the app-open timer
  tw.PauseAndResume(0.2f);
  tw.TickSeconds(2);
  manager->ShowAppOpen();
  tw.TickSeconds(2);
  EXPECT_EQ(admobFake->ShowsOf(AdFormat::AppOpen), families() ? 0 : 1);
  bool appOpenRequested = false;
  for (const ads::AdImpressionData& load : admobFake->loads)
    appOpenRequested |= load.Format == AdFormat::AppOpen;
  EXPECT_EQ(appOpenRequested, !families()) << "families mode does not even load one";
}

TEST_P(FamiliesAdsTest, InterstitialsOnlyAfterAFinishedPlayAndNeverBetweenItsSteps) {
  EXPECT_EQ(Interstitial("LoadingAdCOunter"), !families()) << "before any play";
  Load("HairSpa");
  EXPECT_EQ(Interstitial("HairSpaNext"), !families()) << "a step of the first play";
  Load("DressUp");
  EXPECT_EQ(Interstitial("NextBtnDresup"), !families()) << "the first play's last step";
  core::FamiliesPlay::PlayFinished(tw.world());
  EXPECT_TRUE(Interstitial("AfterThirtySecDressup")) << "the play is over, still in its scene";
  Load("DesignSelection");
  EXPECT_TRUE(Interstitial("LoadingAdCOunter")) << "back in the menu";
  Load("Loading");
  EXPECT_TRUE(Interstitial("LoadingAdCOunter")) << "loading the next play";
  Load("HairSpa");
  EXPECT_EQ(Interstitial("HairSpaNext"), !families()) << "a step of the second play";
  Load("Loading");
  EXPECT_EQ(Interstitial("LoadingAdCOunter"), !families()) << "a loading screen inside the play";
  EXPECT_EQ(tw.Log().Contains("families mode shows no interstitial now (in the middle of a play)"),
            families());
}

TEST_P(FamiliesAdsTest, EveryRequestIsChildDirectedForGeneralAudiences) {
  manager->AppOpenIDs = {"open-1"};
  manager->MaxInterstitial = "max-interstitial";
  manager->MaxRewarded = "max-rewarded";
  applovin->Initialize();
  tw.Tick();
  admob->RequestBanner();
  admob->RequestRewardedAd();
  admob->RequestAppOpenAd();
  (void)applovin->HasInterstitial(true);
  (void)applovin->HasRewarded(true);
  tw.Tick();
  std::vector<ads::AdImpressionData> loads = admobFake->loads;
  loads.insert(loads.end(), applovinFake->loads.begin(), applovinFake->loads.end());
  ASSERT_GE(loads.size(), 5u) << "both networks, four formats";
  for (const ads::AdImpressionData& load : loads) {
    SCOPED_TRACE(load.AdUnit);
    EXPECT_EQ(load.ChildDirected, families());
    EXPECT_EQ(load.MaxAdContentRating, families() ? "G" : "");
  }
  EXPECT_EQ(manager->IsForFamily, families());
  EXPECT_FALSE(manager->PersonalizedAds);
}

INSTANTIATE_TEST_SUITE_P(Modes, FamiliesAdsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Families" : "Default";
                         });

}  // namespace
}  // namespace ads_test
