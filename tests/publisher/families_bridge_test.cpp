// Families mode through the publisher bridge and its native-side stand-in, each rule in both
// modes: no splash ad at launch, no interstitial before the first finished play, the audience
// record on every message, and a fake full-screen ad that a child can close after 5 s.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/families_play.h"
#include "publisher/first_in.h"
#include "publisher/zelt_sdk_interface_android.h"
#include "publisher_fixture.h"

namespace {

using Android = publisher::ZeltSDKInterfaceAndroid;
using publisher::PublisherNativeStub;

// Runs each test once per mode; the parameter is true for families mode. Expectations are written
// as a choice on families(), so each rule is checked next to the default behaviour it replaces.
class FamiliesBridgeTest : public publisher_test::PublisherFixture,
                           public ::testing::WithParamInterface<bool> {
 protected:
  // The mode is set before a test body runs, and so before the first use of the manager.
  FamiliesBridgeTest() { devices_.services.app.familiesMode = GetParam(); }
  bool families() const { return GetParam(); }
  int CountOf(int type) {
    const auto commands = stub_->Commands();
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [type](const auto& c) { return c.type == type; }));
  }
};

TEST_P(FamiliesBridgeTest, NoSplashAdAtLaunch) {
  tw_.MakeObject("FirstIn").AddComponent<publisher::FirstIn>();
  // No tick comes in between: adding the component is enough to ask for the splash ad in the
  // default mode.
  EXPECT_EQ(CountOf(Android::kShowSplash), families() ? 0 : 1);
  EXPECT_EQ(stub_->ShowingAd().has_value(), !families());
}

TEST_P(FamiliesBridgeTest, NoInterstitialBeforeTheFirstFinishedPlay) {
  int failed = 0;
  Manager().ShowInters({.onAdShowSuccess = {},
                        .onAdShowFailed = [&] { ++failed; },
                        .onAdClicked = {},
                        .OnAdClosed = {}});
  EXPECT_EQ(CountOf(Android::kShowInters), families() ? 0 : 1);
  EXPECT_EQ(failed, families() ? 1 : 0) << "the caller hears the refusal as a failed show";
  // Lets the default mode's one-second interstitial end before the next one is asked for.
  tw_.TickSeconds(2);

  core::FamiliesPlay::PlayFinished(tw_.world());
  Manager().ShowInters();
  // The counts are totals: families 0 + 1 after the finished play, default 1 + 1.
  EXPECT_EQ(CountOf(Android::kShowInters), families() ? 1 : 2);
  ASSERT_TRUE(stub_->ShowingAd().has_value());
}

TEST_P(FamiliesBridgeTest, EveryMessageCarriesTheChildDirectedAudience) {
  // Without a finished play, families mode would refuse the interstitial below and one message
  // would be lacking.
  core::FamiliesPlay::PlayFinished(tw_.world());
  Manager().ShowBanner("bottom");
  Manager().HidenBanner();
  Manager().ShowInters();
  tw_.TickSeconds(2);
  Manager().ShowReward(
      {}, [] {}, [] {});
  Manager().ShowBigNative();
  Manager().UmCustomeEvent("level_end");
  const std::vector<publisher::StubCommand> commands = stub_->Commands();
  // The six calls above send at least one message each.
  ASSERT_GE(commands.size(), 6u);
  for (const publisher::StubCommand& c : commands) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.childDirected, families());
    if (!families()) {
      EXPECT_TRUE(c.audience.empty()) << "the default mode keeps the two-argument message";
      continue;
    }
    const nlohmann::json audience = nlohmann::json::parse(c.audience);
    // A missing rating key falls back to an empty string and so fails the comparison instead of
    // throwing.
    EXPECT_EQ(audience.value(Android::kContentRatingKey, ""), "G");
  }
}

// In families mode the reward comes inside the call and no show message is sent; in the default
// mode it comes only once the video has played. Both end with exactly one reward.
TEST_P(FamiliesBridgeTest, AHiddenVideoTheChildDidNotChooseIsNotShownAndStillPays) {
  int rewards = 0, fails = 0;
  Manager().ShowHidenVideo(
      {}, [&] { ++rewards; }, [&] { ++fails; });
  EXPECT_EQ(CountOf(Android::kShowHiddenVideo), families() ? 0 : 1);
  EXPECT_EQ(rewards, families() ? 1 : 0) << "families mode pays at once, without the video";
  tw_.TickSeconds(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(fails, 0);
}

TEST_P(FamiliesBridgeTest, AFullScreenAdShowsItsCloseButtonAfterFiveSeconds) {
  publisher::PublisherStubConfig config = stub_->config();
  // The fixture's two-second ad would end by itself before a close button could appear at 5
  // seconds.
  config.rewardedSeconds = 12.0;
  stub_->SetConfig(config);
  int rewards = 0, fails = 0;
  Manager().ShowReward(
      {}, [&] { ++rewards; }, [&] { ++fails; });
  // The constants give the button's corner, so half its size is added to press its centre.
  const engine::Vec2 closeButton{
      PublisherNativeStub::kCloseX + PublisherNativeStub::kCloseSize / 2,
      PublisherNativeStub::kCloseY + PublisherNativeStub::kCloseSize / 2};
  // Just short of the 5 seconds: the press that follows must be ignored in both modes.
  tw_.TickSeconds(4.8f);
  ASSERT_TRUE(stub_->ShowingAd().has_value());
  EXPECT_FALSE(stub_->ShowingAd()->closable());
  tw_.PressScreen(closeButton);
  tw_.ReleaseScreen(closeButton);
  ASSERT_TRUE(stub_->ShowingAd().has_value()) << "no close button yet";

  // 4.8 + 0.3 = 5.1 seconds, just past the limit. From here the modes part: the same press closes
  // the ad in families mode and does nothing in the default one.
  tw_.TickSeconds(0.3f);
  ASSERT_TRUE(stub_->ShowingAd().has_value());
  EXPECT_EQ(stub_->ShowingAd()->closable(), families());
  tw_.PressScreen(closeButton);
  tw_.ReleaseScreen(closeButton);
  tw_.Tick(2);
  EXPECT_EQ(stub_->ShowingAd().has_value(), !families());
  if (families()) {
    EXPECT_EQ(fails, 1) << "closed early: no reward";
    EXPECT_EQ(TimeScale(), 1.0f) << "the game plays on";
  } else {
    // 5.1 + 7.0 = 12.1 seconds, just past the 12 set above.
    tw_.TickSeconds(7.0f);
    EXPECT_EQ(rewards, 1) << "the default ad runs its whole length";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FamiliesBridgeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           // Replaces the numeric suffix in the test name, so a failure tells
                           // which mode it came from.
                           return p.param ? "Families" : "Default";
                         });

}  // namespace
