/*
 * Checks that a GameSetting component answers its channel queries from the channel it holds, and
 * that a scene file can ask for one by name. The first test rewrites the fields of a single
 * component, so a query that cached its answer would fail from the second row on.
 */
#include "core/game_setting.h"

#include <gtest/gtest.h>

#include "core/register_core_components.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace {

using core::ChannelType;
using core::GameSetting;

TEST(GameSettingTest, EachChannelAnswersExactlyItsOwnQuery) {
  struct Row {
    ChannelType channel;
    bool android, ios, weixin, tiktok, noAd;
  };
  const Row rows[] = {
      {ChannelType::Android, true, false, false, false, false},
      {ChannelType::Ios, false, true, false, false, false},
      {ChannelType::WeiXin, false, false, true, false, false},
      {ChannelType::TiKTok, false, false, false, true, false},
      {ChannelType::NoAd, false, false, false, false, true},
      {static_cast<ChannelType>(9), false, false, false, false, false},  // a bad scene value
  };
  testing_support::TestWorld tw;
  auto& setting = tw.MakeObject("Settings").AddComponent<GameSetting>();
  for (const Row& row : rows) {
    setting.appChannelType = row.channel;
    // Adds the channel's number to a failure message, since the rows share the same assertions.
    SCOPED_TRACE(static_cast<int>(row.channel));
    EXPECT_EQ(setting.IsAndroid(), row.android);
    EXPECT_EQ(setting.IsIos(), row.ios);
    EXPECT_EQ(setting.IsWeiXin(), row.weixin);
    EXPECT_EQ(setting.IsTiKTok(), row.tiktok);
    EXPECT_EQ(setting.IsNoAd(), row.noAd);
  }
  // The loop leaves analyticsType alone, so this reads the value the component was created with.
  EXPECT_FALSE(setting.isGravityEngine());
  setting.analyticsType = core::AnalyticsType::GravityEngine;
  EXPECT_TRUE(setting.isGravityEngine());
}

TEST(GameSettingTest, SceneFilesCanNameItOnceRegistered) {
  core::RegisterCoreComponents();
  core::RegisterCoreComponents();  // a second start-up call must not register twice
  testing_support::TestWorld tw;
  // Made from its name alone; the cast below then proves that the name leads to this type and not
  // merely to some component.
  auto made = tw.world().registry().Create("GameSetting");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<GameSetting*>(made.get()), nullptr);
}

}  // namespace
