#pragma once
// The channel without ads: availability says yes (except the floating and lucency natives),
// nothing is ever shown, and a rewarded request is granted at once.
#include "publisher/zelt_sdk_interface.h"

namespace publisher {

class ZeltSDKInterfaceNoAd final : public ZeltSDKInterface {
 public:
  [[nodiscard]] std::string_view ClassName() const override { return "ZeltSDKInterfaceNoAd"; }

  bool getIntersFlag() override { return true; }
  bool getVideoFlag() override { return true; }
  bool getHiddenVideoFlag() override { return true; }
  bool getBigNativeFlag() override { return true; }
  bool getFloatIconFlag() override { return false; }
  bool getNativeLucencyFlag() override { return false; }

  void ShowSplash() override {}
  void ShowBanner(const std::string& /*msg*/) override {}
  void HideBanner() override {}
  void ShowInters() override {}
  /// Reports reward code "1" before it returns.
  void ShowReward() override;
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

}  // namespace publisher
