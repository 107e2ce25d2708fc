/*
 * Takes a reward button from its request to the publisher through to the native side's reward
 * code, and counts how often the wired event runs: once for a live button, not at all for a
 * destroyed one.
 */
#include "ads/rewarded_ad_adapter.h"

#include "ads_test_support.h"
#include "core/game_setting.h"
#include "publisher/zelt_sdk_manager.h"

namespace ads_test {
namespace {

class RewardedAdAdapterTest : public AdsTest {
 protected:
  RewardedAdAdapterTest() {
    tw.MakeObject("GameSetting").AddComponent<core::GameSetting>().appChannelType = core::ChannelType::Android;
    dev.activity->SetAnswer("getVideoFlag", true);
    button = &tw.MakeObject("RewardButton").AddComponent<ads::RewardedAdAdapter>();
    rewardWatch = button->OnRewardComplete.AddListener([this] { ++rewards; });
  }

  /// The native side reports the reward code of the video it showed.
  static void NativeReports(const char* code) {
    auto& handler = publisher::ZeltSDKManager::Interface().OnRewardVideo;
    // With no handler set, the report is dropped and the count stays as it was.
    if (handler) handler(code);
  }

  ads::RewardedAdAdapter* button = nullptr;
  int rewards = 0;
  engine::Subscription rewardWatch;
};

TEST_F(RewardedAdAdapterTest, TheRewardRunsTheWiredEvent) {
  button->CallRewardedAd();
  EXPECT_EQ(dev.activity->CallsTo("ReciveMessageFromVantor").size(), 1u) << "the publisher was asked";
  // Asking for the video must not pay out by itself; only the reported code does.
  EXPECT_EQ(rewards, 0);
  NativeReports("1");
  EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAdAdapterTest, ARewardForAButtonThatIsGoneIsDropped) {
  button->CallRewardedAd();
  tw.world().Destroy(button->gameObject());
  // A frame passes first, so the code arrives late, as from a video that outlived its button.
  tw.Tick();
  NativeReports("1");
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace ads_test
