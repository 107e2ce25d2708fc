#include "flow/loading_handeler_brelm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network_admob.h"
#include "ads/ad_network_app_lovin.h"
#include "ads/ads_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/internet_speed_test.h"
#include "analytics/thread_dispatcher.h"
#include "flow_test_support.h"

namespace {

/// An SDK that starts at once and never has an ad: enough for the banner and medium-rectangle
/// wishes to be recorded on the adapter.
class StartingSdk final : public ads::AdSdkBinding {
 public:
  void Initialize(ads::AdSdkListener listener) override { listener.Initialized(true); }
  void Load(const ads::AdImpressionData& /*request*/) override {}
  void Show(analytics::AdFormat /*format*/) override {}
  void SetViewVisible(analytics::AdFormat /*format*/, bool /*visible*/) override {}
};

class LoadingTest : public flow_test::FlowTest {
 protected:
  LoadingTest() {
    // The order gives the build indices: MainMenu 0, DesignSelection 1, HairSpa 2, then Loading 3.
    // The index test relies on HairSpa being 2, so a scene put in front of it would break that
    // test.
    for (const char* name : {"MainMenu", "DesignSelection", "HairSpa"}) RegisterScene(name, next++);
    RegisterScene("Loading", next++, [this](engine::World& w) {
      engine::GameObject& root = w.CreateObject("LoadingScreen");
      bar = &w.CreateObject("Bar", &root).AddComponent<engine::Image>();
      bar->fillAmount = 0.4f;  // as laid out; the loading scene starts it from 0
      label = &w.CreateObject("Percent", &root).AddComponent<engine::Text>();
      indicator = &w.CreateObject("Spinner", &root);
      button = &root.AddComponent<engine::Button>();
      handler = &root.AddComponent<flow::LoadingHandeler_Brelm>();
      handler->sceneUnloking = flow::SceneUnlocking::FromSceneString;
      // Copied when the scene is built, so a test has to set crossPromotion before it calls Open.
      handler->IsForCrossPromotion = crossPromotion;
      handler->slider = bar;
      handler->sliderText = label;
      handler->loadingIndicator = indicator->ref();
    });
  }

  /// Frames until the scene changes away from "Loading" (bounded), sampling the bar each frame.
  void RunLoading(float maxSeconds = 15) {
    const int frames = static_cast<int>(maxSeconds * 60);
    // Samples are taken before each Tick, and only while Loading is active, so the pointers are
    // not read once the scene and its objects are gone. The default 15 s gives 900 frames, after
    // which a stuck load ends as a failed check instead of a hang.
    for (int i = 0; i < frames && ActiveScene() == "Loading"; ++i) {
      fills.push_back(bar->fillAmount);
      texts.push_back(label->text);
      steps.push_back(handler->progress);
      // Keeps the first moment the bar is full; -1 means not yet. Unscaled time goes on even when
      // a test sets the time scale to 0.
      if (bar->fillAmount >= 1 && fullAt < 0) fullAt = world().time().unscaledTime();
      // Overwritten in each waiting frame, so it ends as the last moment with the spinner up and
      // the button off. The distance from fullAt is the length of the pause.
      if (fullAt >= 0 && indicator->activeSelf() && !button->enabled()) lastWaitingAt = world().time().unscaledTime();
      tw.Tick();
    }
  }

  int next = 0;
  bool crossPromotion = false;
  engine::Image* bar = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* indicator = nullptr;
  engine::Button* button = nullptr;
  flow::LoadingHandeler_Brelm* handler = nullptr;
  std::vector<float> fills;
  std::vector<std::string> texts;
  std::vector<float> steps;
  double fullAt = -1;
  double lastWaitingAt = -1;
};

TEST_F(LoadingTest, UntouchedScenetoLoadEndsInMainMenu) {
  Open("Loading");
  RunLoading();
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(LoadingTest, BarCountsUpByAHundredthOfTheHeldProgressAndPausesWhenFull) {
  core::GameManager::Instance().ScenetoLoad = "HairSpa";
  Open("Loading");
  EXPECT_FALSE(button->enabled()) << "the button waits for the full bar";
  RunLoading();
  ASSERT_EQ(ActiveScene(), "HairSpa");

  ASSERT_FALSE(fills.empty());
  // The layout put the bar at 0.4, so 0 in the first sample shows that the behaviour reset it
  // within the frame Open runs.
  EXPECT_FLOAT_EQ(fills.front(), 0);
  EXPECT_EQ(texts.front(), "0%");
  EXPECT_EQ(texts.back(), "100%");
  for (size_t i = 1; i < fills.size(); ++i) {
    EXPECT_GE(fills[i], fills[i - 1]);
    EXPECT_LE(fills[i], 1.0f);
    // 0.9 / 90 is 0.01, the largest rise allowed between two frames; the small extra absorbs float
    // rounding in the running sum.
    EXPECT_LE(fills[i] - fills[i - 1], 0.9f / 90 + 1e-6f) << "frame " << i;
  }
  for (float step : steps) EXPECT_TRUE(step == 0 || std::abs(step - 0.9f / 90) < 1e-7f) << step;
  // At most 0.01 per 0.022 s step (two 1/60 s frames), so a hundred steps at least.
  EXPECT_GE(fullAt, 100 * 2 / 60.0 - 1e-9);
  // The full bar waits 3 s with the spinner up and the button off, then switches.
  EXPECT_GE(lastWaitingAt - fullAt, 3.0 - 2 / 60.0);
  // Sampling happens once a frame, so the 3 s pause may measure up to two frames off, from about
  // 2.97 to 3.03 s.
  EXPECT_LE(lastWaitingAt - fullAt, 3.0 + 2 / 60.0);
}

// The spa's files still downloading (a web page on a slow line): the loading screen keeps
// showing with its bar below full and its button off, through a failed download and its retry,
// and counts up to the spa once they are here.
TEST_F(LoadingTest, BarHoldsBelowFullWhileTheNextScenesFilesAreAway) {
  engine::SceneFiles spa = engine::SceneFiles::Coming;
  world().scenes().SetSceneFilesQuery([&](std::string_view scene) {
    return scene == "HairSpa" ? spa : engine::SceneFiles::Here;
  });
  core::GameManager::Instance().ScenetoLoad = "HairSpa";
  Open("Loading");
  for (engine::SceneFiles meanwhile : {engine::SceneFiles::Coming, engine::SceneFiles::Failed}) {
    spa = meanwhile;
    RunLoading(8);
    ASSERT_EQ(ActiveScene(), "Loading");
    EXPECT_LT(bar->fillAmount, 1.0f);
    EXPECT_NE(label->text, "100%");
    EXPECT_FALSE(button->enabled()) << "no way on while the files are away";
    EXPECT_TRUE(indicator->activeSelf());
  }
  spa = engine::SceneFiles::Here;
  fills.clear();
  RunLoading();
  EXPECT_EQ(ActiveScene(), "HairSpa");
  ASSERT_FALSE(fills.empty());
  EXPECT_FLOAT_EQ(fills.back(), 1.0f) << "the bar counted up to full once the files came";
}

TEST_F(LoadingTest, RealTimeWaitsKeepLoadingWhileTheGameIsPaused) {
  core::GameManager::Instance().ScenetoLoad = "HairSpa";
  // Set before the scene opens, so every wait of the loading runs at time scale 0; one counted in
  // scaled time would never end.
  world().time().SetTimeScale(0);
  Open("Loading");
  RunLoading();
  EXPECT_EQ(ActiveScene(), "HairSpa");
}

TEST_F(LoadingTest, SceneThatCannotLoadFallsBackToTheDesignMenu) {
  core::GameManager::Instance().ScenetoLoad = "NoSuchScene";
  Open("Loading");
  RunLoading();
  EXPECT_EQ(ActiveScene(), "DesignSelection");
  EXPECT_TRUE(tw.Log().Contains("the next scene could not be loaded"));
}

TEST_F(LoadingTest, IndexModeLoadsTheSceneOfTheIndex) {
  RegisterScene("Loading by index", next++, [this](engine::World& w) {
    engine::GameObject& root = w.CreateObject("LoadingScreen");
    bar = &root.AddComponent<engine::Image>();
    label = &root.AddComponent<engine::Text>();
    indicator = &w.CreateObject("Spinner", &root);
    button = &root.AddComponent<engine::Button>();
    handler = &root.AddComponent<flow::LoadingHandeler_Brelm>();
    // The mode is left at its default here, unlike in the fixture's scene, and that default has to
    // go by sceneIndex.
    handler->sceneIndex = 2;  // "HairSpa"
    handler->slider = bar;
    handler->sliderText = label;
  });
  Open("Loading by index");
  // RunLoading would return at once because it only runs while a scene named Loading is active,
  // hence this loop with the same limit of 900 frames.
  for (int i = 0; i < 900 && ActiveScene() == "Loading by index"; ++i) tw.Tick();
  EXPECT_EQ(ActiveScene(), "HairSpa");
}

class CrossPromotionLoadingTest : public LoadingTest {
 protected:
  CrossPromotionLoadingTest() {
    analytics::ThreadDispatcher::Initialize();
    // This object has to outlive both scene loads of the test, since admob is still read after the
    // second one.
    engine::GameObject& kept = tw.MakeObject("AdsManager");
    manager = &kept.AddComponent<ads::AdsManager>();
    admob = &kept.AddComponent<ads::AdNetworkAdmob>();
    manager->Admob = admob;
    // The binding must be in place before Initialize, which needs an SDK to start; the adapter
    // takes ownership of it.
    admob->SetBinding(std::make_unique<StartingSdk>());
    admob->Initialize();
    tw.Tick();
  }

  ads::AdsManager* manager = nullptr;
  ads::AdNetworkAdmob* admob = nullptr;
};

TEST_F(CrossPromotionLoadingTest, ShowsTheAdsAndLoadsNothing) {
  ASSERT_TRUE(admob->IsInitialized());
  crossPromotion = true;
  core::GameManager::Instance().ScenetoLoad = "HairSpa";
  Open("Loading");
  // An ordinary load takes at least 3.3 s to fill the bar and waits 3 s more, so 12 s gives one
  // started by mistake time to show.
  tw.TickSeconds(12);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_EQ(world().scenes().history().back(), "Loading");
  // Both flags record what was asked for, not what is on screen: the scripted SDK never has an ad
  // to show.
  EXPECT_TRUE(admob->BannerStatus);
  EXPECT_TRUE(admob->MrecStatus);

  handler->LoadNextScene();  // nothing is loading: the button does nothing
  tw.Tick(3);
  EXPECT_EQ(ActiveScene(), "Loading");

  Open("DesignSelection");  // the loading scene goes away and takes its rectangle with it
  EXPECT_FALSE(admob->MrecStatus);
}

}  // namespace
