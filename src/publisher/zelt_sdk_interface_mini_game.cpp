/*
 * Sets up the mini-game channel: the constructor notes which platform class the channel asks for
 * and always installs a local interface that does nothing as the target. The header's methods
 * forward to that target, so calls are accepted without effect and the flags come back false.
 */
#include "publisher/zelt_sdk_interface_mini_game.h"

#include "platform/log/log.h"

namespace publisher {
namespace {

/// The stand-in for a platform class this build does not contain: no ad is ever available.
class MissingPlatformInterface final : public ZeltSDKInterface {
 public:
  [[nodiscard]] std::string_view ClassName() const override { return "MissingPlatformInterface"; }
  // With the flags false, ZeltSDKManager runs the caller's onAdShowFailed at once, and for videos
  // also closes the request and runs fail, so no caller is left waiting.
  bool getIntersFlag() override { return false; }
  bool getVideoFlag() override { return false; }
  bool getHiddenVideoFlag() override { return false; }
  bool getBigNativeFlag() override { return false; }
  bool getFloatIconFlag() override { return false; }
  bool getNativeLucencyFlag() override { return false; }
  void ShowSplash() override {}
  void ShowBanner(const std::string& /*msg*/) override {}
  void HideBanner() override {}
  void ShowInters() override {}
  void ShowReward() override {}
  void ShowHiddenVideo() override {}
  void showBigNative() override {}
  void hideBigNative() override {}
  void ShowFloatIcon(float /*posx*/, float /*posy*/) override {}
  void HideFloatIcon() override {}
  void ShowNativeLucency(float /*posx*/, float /*posy*/) override {}
  void HideNativeLucency() override {}
  void UmCustomEvent(const std::string& /*eventId*/,
                     const std::optional<std::string>& /*eventData*/) override {}
  void UmRegisterEvent(const std::string& /*eventName*/) override {}
  void setUserProperty(const std::string& /*param*/) override {}
  void Exit() override {}
};

}  // namespace

ZeltSDKInterfaceMiniGame::ZeltSDKInterfaceMiniGame(core::ChannelType channel)
    : inner_(std::make_unique<MissingPlatformInterface>()) {
  game_log::Info("MiniGameManager.........1.0.4");
  // The view points at string literals, which outlive the object. For other channels it stays
  // empty, and then no warning is logged.
  if (channel == core::ChannelType::WeiXin) platformClass_ = "WXInterfaceMini";
  if (channel == core::ChannelType::TiKTok) platformClass_ = "TiTokInterfaceMini";
  if (!platformClass_.empty()) {
    game_log::Warnf(
        "ZeltSDKInterfaceMiniGame: platform class {} is not part of this build; no ads on this "
        "channel",
        platformClass_);
  }
  // The publisher's own analytics would start here; none is attached.
}

}  // namespace publisher
