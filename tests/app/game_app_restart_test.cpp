// Two runs of the whole game one after another in one process, as a restart has them: the first
// plays from the splash through the spa and leaves every kind of run state behind, the
// second must start from the launch values and then play the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "analytics/analytics_manager.h"
#include "analytics/event_sink.h"
#include "analytics/firebase_manager.h"
#include "analytics/send_events.h"
#include "analytics/thread_dispatcher.h"
#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "core/game_manager.h"
#include "flow/app_quit.h"
#include "flow/selection_scene.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "publisher/mine_sdk_manager.h"
#include "publisher/qorr_ad_interface.h"
#include "publisher/zelt_sdk_interface.h"
#include "publisher/zelt_sdk_manager.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using analytics::ThreadDispatcher;

app::CommandLine HeadlessLine(const fs::path& dataDir) {
  app::CommandLine line;
  line.headless = true;
  line.autoplay = true;
  line.online = true;
  line.dataDir = dataDir;
  line.frames = 14000;  // far more than the bot needs to play through every scene
  line.width = 480;
  line.height = 270;
  return line;
}

bool PlayUntilTheBotIsDone(app::GameApp& game) {
  while (game.Tick())
    if (game.bot()->outcome() != app::AutoplayBot::Outcome::Playing)
      return game.bot()->outcome() == app::AutoplayBot::Outcome::Done;
  return false;
}

// The instances the first run registers on its way to the loading scene.
struct InstanceProbe {
  const char* name;
  std::function<bool()> present;
};

std::vector<InstanceProbe> Instances() {
  return {
      {"SelectionScene.instance", [] { return flow::SelectionScene::instance.Get() != nullptr; }},
      {"AdsManager", [] { return ads::AdsManager::Instance() != nullptr; }},
      {"ThreadDispatcher", [] { return ThreadDispatcher::isInitialized(); }},
      // Asking ZeltSDKManager for its instance would make one: look for the object instead.
      {"ZeltSDKManager", [] {
         return engine::World::Current().FindObjectOfType<publisher::ZeltSDKManager>(true) !=
                nullptr;
       }},
  };
}

// What the scenes still to come and the ad layer would leave set when the player quits: every
// static of the run away from its launch value, and the store given a remote-settings text.
void LeaveTheRestOfTheRunStateBehind() {
  core::GameManager& game = core::GameManager::Instance();
  game.SoundOn = false;
  game.LayerNo = 4;
  game.StepNo = 3;
  game.BriadColor = 2;
  game.HairColor = 5;
  game.SpecialInt = 2;
  analytics::SendEvents::IntersitialPlace = std::string("HairSpaNext");
  analytics::SendEvents::RewardPlace = std::string("DoubleCoins");
  analytics::AnalyticsManager::PlacementName = std::vector<std::string>{"HairSpaNext"};
  analytics::SendEvents::ANREvent("Loading");  // kept by the run's recording sink
  analytics::FirebaseManager::hasInitialized = true;
  ads::AdsManager::OnAdmobInitSuccess = [] {};
  ads::AdsManager::OnApplovinInitSuccess = [] {};
  publisher::ZeltSDKManager::backKeyExits = true;
  publisher::ZeltSDKManager::Interface().OnInitSDKSuccessful = [] {};
  ++publisher::ZeltAdConfig::Shared().bannerCloseCount;
  publisher::MineSDKManager& sdk = publisher::MineSDKManager::Instance();
  sdk.isTime = true;
  sdk.timeDifference = 12'345;
  sdk.yDifference = 1;
  sdk.SetTimeServer("127.0.0.1");
  // In memory only, then a stored text the next run must read back.
  ads::AdsRemoteSettings::Instance().NextInterstitialDelay = 42;
  ads::AdsRemoteSettings::Instance().Save(R"({"MediationPings":111})");
}

TEST(GameAppRestartTest, ASecondGameInTheSameProcessStartsCleanAndPlaysTheSame) {
  test_support::TempDir dir;
  const app::CommandLine line = HeadlessLine(dir / "player");  // one player's folder for both
  bool leftoverRan = false;
  bool lateAdCallbackRan = false;
  ThreadDispatcher::QueueHandle firstRunQueue;

  {
    std::unique_ptr<app::GameApp> first = app::GameApp::Make(line, "game");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(PlayUntilTheBotIsDone(*first)) << "at '" << first->bot()->stepName() << "'";
    const core::GameManager& picked = core::GameManager::Instance();
    ASSERT_EQ(picked.DesignNo, app::AutoplayBot::kDesign);
    ASSERT_EQ(picked.characterNum, app::AutoplayBot::kCharacter);
    // The play went through every scene: the decoration's Next opened the dress-up itself, so
    // the loading scene was last asked for the spa.
    ASSERT_EQ(picked.ScenetoLoad, "HairSpa");
    for (const InstanceProbe& probe : Instances())
      EXPECT_TRUE(probe.present()) << probe.name << " was never set in the first run";

    LeaveTheRestOfTheRunStateBehind();
    ASSERT_FALSE(analytics::DefaultEventSink().Events().empty());
    flow::RequestAppQuit();
    EXPECT_FALSE(first->Tick());
    ThreadDispatcher::Enqueue([&] { leftoverRan = true; });  // still waiting as the game ends
    firstRunQueue = ThreadDispatcher::HandleOf(first->world());
  }
  // An ad network answers the first run after it is gone.
  EXPECT_FALSE(firstRunQueue.Enqueue([&] { lateAdCallbackRan = true; }));

  game_log::LogCapture log;
  std::unique_ptr<app::GameApp> second = app::GameApp::Make(line, "game");
  ASSERT_NE(second, nullptr);

  const core::GameManager& game = core::GameManager::Instance();
  EXPECT_EQ(game.characterNum, 1);
  EXPECT_EQ(game.DesignNo, 1);
  EXPECT_EQ(game.ScenetoLoad, "MainMenu");
  EXPECT_TRUE(game.SoundOn);
  EXPECT_EQ(game.LayerNo, 1);
  EXPECT_EQ(game.StepNo, 1);
  EXPECT_EQ(game.BriadColor, 8);
  EXPECT_EQ(game.HairColor, 8);
  EXPECT_EQ(game.SpecialInt, 0);

  EXPECT_EQ(analytics::SendEvents::IntersitialPlace.Get(), std::nullopt);
  EXPECT_EQ(analytics::SendEvents::RewardPlace.Get(), std::nullopt);
  EXPECT_EQ(analytics::AnalyticsManager::PlacementName.Get(), std::nullopt);
  EXPECT_TRUE(analytics::DefaultEventSink().Events().empty());
  EXPECT_FALSE(analytics::FirebaseManager::hasInitialized);
  EXPECT_FALSE(ads::AdsManager::OnAdmobInitSuccess.Get());
  EXPECT_FALSE(ads::AdsManager::OnApplovinInitSuccess.Get());

  EXPECT_FALSE(ThreadDispatcher::isInitialized());
  EXPECT_TRUE(ThreadDispatcher::QueueIn(second->world()).empty());
  for (const InstanceProbe& probe : Instances())
    EXPECT_FALSE(probe.present()) << probe.name << " is left over from the first run";

  EXPECT_FALSE(publisher::ZeltSDKManager::backKeyExits);
  EXPECT_EQ(publisher::ZeltAdConfig::Shared().bannerCloseCount, 0);
  const publisher::MineSDKManager& sdk = publisher::MineSDKManager::Instance();
  EXPECT_FALSE(sdk.isTime);
  EXPECT_EQ(sdk.timeDifference, 0);
  EXPECT_EQ(sdk.yDifference, 0);

  // The remote ad settings are read again: the built-in asset, then the stored text over it.
  const ads::AdsRemoteSettings& settings = ads::AdsRemoteSettings::Instance();
  EXPECT_TRUE(log.Contains("Loaded RemoteSettings"));
  EXPECT_EQ(settings.NextInterstitialDelay, 5);
  EXPECT_EQ(settings.MediationPings, 111);

  // And the second run plays like the first, with a dispatcher of its own.
  ASSERT_TRUE(second->Start());
  ASSERT_TRUE(PlayUntilTheBotIsDone(*second)) << "at '" << second->bot()->stepName() << "'";
  EXPECT_EQ(core::GameManager::Instance().DesignNo, app::AutoplayBot::kDesign);
  EXPECT_EQ(core::GameManager::Instance().ScenetoLoad, "HairSpa");
  EXPECT_TRUE(ThreadDispatcher::isInitialized());
  // The publisher channel (the desktop's no-ad one) was chosen anew for this run, without the
  // first run's handlers.
  EXPECT_EQ(log.Count("ZeltSDKInterfaceNoAd"), 1);
  EXPECT_FALSE(publisher::ZeltSDKManager::Interface().OnInitSDKSuccessful);
  EXPECT_FALSE(flow::AppQuitRequested(second->world()));
  EXPECT_TRUE(second->Tick());
  EXPECT_FALSE(leftoverRan);
  EXPECT_FALSE(lateAdCallbackRan);
}

}  // namespace
