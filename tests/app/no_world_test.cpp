// Per-world state asked for with no world running (a programmer's error): every kind says so
// in the same words, with what to do, and hands out its start values however often it is
// written, so nothing reaches a later world.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ads_remote_settings.h"
#include "core/game_manager.h"
#include "platform/engine/world.h"
#include "platform/engine/world_static.h"
#include "platform/log/log.h"
#include "publisher/mine_sdk_manager.h"

namespace {

engine::WorldStatic<int> kRunCount{3};

struct NoWorldCase {
  const char* what;
  std::function<void()> write;    // what a caller changes
  std::function<bool()> atStart;  // the next hand-out is at the start values
};

class NoWorldTest : public ::testing::TestWithParam<NoWorldCase> {};

TEST_P(NoWorldTest, SaysMakeTheWorldFirstAndHandsOutTheStartValues) {
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  const NoWorldCase& c = GetParam();
  game_log::LogCapture log;
  c.write();
  EXPECT_TRUE(c.atStart());
  EXPECT_TRUE(
      log.Contains(std::string(c.what) + " asked with no world running; make the World first"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoWorldTest,
    ::testing::Values(
        NoWorldCase{"GameManager.Instance", [] { core::GameManager::Instance().DesignNo = 7; },
                    [] { return core::GameManager::Instance().DesignNo == 1; }},
        NoWorldCase{"MineSDKManager.Instance",
                    [] { publisher::MineSDKManager::Instance().isTime = true; },
                    [] { return !publisher::MineSDKManager::Instance().isTime; }},
        NoWorldCase{"AdsRemoteSettings.Instance",
                    [] { ads::AdsRemoteSettings::Instance().GA_ReportEvents = true; },
                    [] { return !ads::AdsRemoteSettings::Instance().GA_ReportEvents; }},
        NoWorldCase{"WorldStatic", [] { kRunCount = 9; }, [] { return kRunCount == 3; }}),
    [](const ::testing::TestParamInfo<NoWorldCase>& p) {
      std::string name = p.param.what;
      return name.substr(0, name.find('.'));
    });

}  // namespace
