// The ads a desktop player meets, through the game's real paths: the command line, the
// publisher's channel and its stand-in, the window's events into the engine and the ad layer.
// By default a child sees no ad at all and a rewarded video pays at once; --fake-ads brings the
// stand-in's test ads; and the window coming back from the background asks for an app-open ad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network_admob.h"
#include "ads/ad_sdk_binding.h"
#include "ads/ads_manager.h"
#include "app/game_app.h"
#include "e2e_support.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/render/frontend.h"
#include "publisher/mine_sdk_manager.h"
#include "support/temp_dir.h"

namespace {

using analytics::AdFormat;

// Ticks until `scene` is the active scene; false when the run ends or `frames` pass first.
bool TickUntilScene(app::GameApp& game, const std::string& scene, int frames = 3000) {
  for (int i = 0; i < frames; ++i) {
    if (game.world().scenes().GetActiveScene().name == scene) return true;
    if (!game.Tick()) return false;
  }
  return false;
}

// Share of sampled pixels whose colour differs clearly between two pictures of one size.
double ShareOfPixelsThatDiffer(const render::RgbaImage& a, const render::RgbaImage& b) {
  int differ = 0, sampled = 0;
  for (int y = 0; y < a.height; y += 5)
    for (int x = 0; x < a.width; x += 5) {
      const render::RgbaImage::Pixel p = a.At(x, y), q = b.At(x, y);
      ++sampled;
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48) ++differ;
    }
  return sampled ? static_cast<double>(differ) / sampled : 0.0;
}

struct LaunchCase {
  const char* what;
  std::vector<std::string> args;
  bool testAds;
};

// One second into the splash (the logo show): what the player sees on top of the scene and
// which publisher channel answers; then what a rewarded video does.
TEST(DesktopAds, NoAdIsShownUnlessTestAdsAreAskedFor) {
  const LaunchCase cases[] = {
      {"default", {}, false},
      {"--fake-ads", {"--fake-ads"}, true},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    game_log::LogCapture log;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--frames", "1000"});
    const std::optional<app::CommandLine> line = e2e::ParsedLine(dir / "player", args);
    ASSERT_TRUE(line.has_value());
    std::unique_ptr<app::GameApp> game = app::GameApp::Make(*line, "game");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Start());
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(game->Tick());
    ASSERT_EQ(game->world().scenes().GetActiveScene().name, "Splash");

    render::Screen& screen = game->frontend().screen();
    const render::RgbaImage scene = screen.CaptureScreen();
    screen.DrawOverlays();
    const render::RgbaImage seen = screen.CaptureScreen();
    if (c.testAds) {
      EXPECT_GT(ShareOfPixelsThatDiffer(scene, seen), 0.8) << "the test splash ad covers the logo";
      EXPECT_TRUE(log.Contains("Publisher stand-in: fake splash ad"));
      EXPECT_EQ(log.Count("ZeltSDKInterfaceAndroid"), 1);
    } else {
      EXPECT_LT(ShareOfPixelsThatDiffer(scene, seen), 0.01) << "nothing on top of the logo show";
      EXPECT_FALSE(log.Contains("Publisher stand-in"));
      EXPECT_EQ(log.Count("ZeltSDKInterfaceNoAd"), 1);
    }

    // Once the test splash ad is over (a video asked for during it would be refused).
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(game->Tick());
    int rewards = 0;
    publisher::MineSDKManager::Instance().ShowReward([&] { ++rewards; });
    EXPECT_EQ(rewards, c.testAds ? 0 : 1) << "without ads the reward comes at once";
    EXPECT_EQ(game->world().time().timeScale(), c.testAds ? 0.0f : 1.0f)
        << "a test video pauses the game while it plays";
    for (int i = 0; i < 60 * 6 && game->Tick(); ++i) {
    }
    EXPECT_EQ(rewards, 1) << "the test video pays when it ends";
  }
}

// An ad network that starts, fills every app-open request and keeps the ad on screen until the
// test closes it, as a player closes it.
class AppOpenNetwork final : public ads::AdSdkBinding {
 public:
  ads::AdSdkListener listener;
  std::vector<std::string> appOpenLoads;
  int appOpenShows = 0;

  void Initialize(ads::AdSdkListener l) override {
    listener = l;
    listener.Initialized(true);
  }
  void Load(const ads::AdImpressionData& request) override {
    if (request.Format != AdFormat::AppOpen) {
      listener.FailedToLoad(request.Format, "no fill");
      return;
    }
    appOpenLoads.push_back(request.AdUnit);
    listener.Loaded(AdFormat::AppOpen);
  }
  void Show(AdFormat format) override {
    if (format != AdFormat::AppOpen) return;
    ++appOpenShows;
    listener.Shown(format);
  }
  void SetViewVisible(AdFormat /*format*/, bool /*visible*/) override {}
};

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

// The player minimises the game's window in the design menu and opens it again: the window's
// events reach the ad layer through the engine, which shows one app-open ad where app-open ads
// are allowed, with the publisher's stand-in answering as in the test-ads demo.
TEST(DesktopAds, TheWindowComingBackShowsAnAppOpenAd) {
  test_support::TempDir dir;
  game_log::LogCapture log;
  app::CommandLine line = e2e::HeadlessLine(dir / "player", 0);
  line.autoplay = false;  // the player is this test
  line.fakeAds = true;
  std::unique_ptr<app::GameApp> game = app::GameApp::Make(line, "game");
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->Start());
  ASSERT_TRUE(TickUntilScene(*game, "DesignSelection"));

  // The desktop has no AdMob SDK: a network that answers takes its place, and the menu allows
  // app-open ads as a scene with an AppOpenAdapter does.
  ads::AdsManager* manager = ads::AdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  ads::AdNetworkAdmob* admob = manager->Admob.Get();
  ASSERT_NE(admob, nullptr);
  auto network = std::make_unique<AppOpenNetwork>();
  AppOpenNetwork& sdk = *network;
  admob->SetBinding(std::move(network));
  admob->Initialize();
  manager->AppOpenIDs = {"open-1"};
  manager->SetAppOpenAutoShow(true);
  for (int i = 0; i < 60 * 6; ++i) ASSERT_TRUE(game->Tick());  // past any pushed app-open timer
  ASSERT_TRUE(admob->IsInitialized());

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_TRUE(game->world().applicationPaused());
  EXPECT_TRUE(sdk.appOpenLoads.empty()) << "going away asks for nothing";

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_FALSE(game->world().applicationPaused());
  EXPECT_EQ(sdk.appOpenLoads, std::vector<std::string>{"open-1"});
  EXPECT_EQ(sdk.appOpenShows, 1);
  EXPECT_TRUE(admob->m_IsShowingAppOpenAd);

  // The player closes it: the next one is loaded for the next return, and not shown.
  sdk.listener.Closed(AdFormat::AppOpen);
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(game->Tick());
  EXPECT_FALSE(admob->m_IsShowingAppOpenAd);
  EXPECT_EQ(sdk.appOpenLoads.size(), 2u);
  EXPECT_EQ(sdk.appOpenShows, 1);
  EXPECT_TRUE(log.Contains("app: back from the background"));
}

}  // namespace
