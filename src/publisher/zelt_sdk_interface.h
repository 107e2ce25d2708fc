#pragma once
// What the publisher bridge talks to: one form per distribution channel (Android activity
// messages, no ads, mini-game platforms). Result handlers are single callbacks that each new
// ad request replaces. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "publisher/ad_params.h"

namespace publisher {

class ZeltSDKInterface {
 public:
  using AdResult = std::function<void(const AdParams&)>;
  using TextResult = std::function<void(const std::string&)>;

  virtual ~ZeltSDKInterface() = default;
  ZeltSDKInterface(const ZeltSDKInterface&) = delete;
  ZeltSDKInterface& operator=(const ZeltSDKInterface&) = delete;

  /// The class name written to the debug log when the channel is chosen.
  [[nodiscard]] virtual std::string_view ClassName() const = 0;

  AdResult OnSplashResult;
  AdResult OnBannerResult;
  AdResult OnIntersResult;
  AdResult OnVideoResult;
  AdResult OnNativeResult;
  AdResult OnFloatIconResult;
  AdResult OnNativeLucencyResult;
  /// The reward code of a rewarded or hidden video: "1" rewarded, "0" not.
  TextResult OnRewardVideo;
  TextResult OnResourceResult;
  TextResult OnGameArchiveResult;
  TextResult OnThirdPartyResult;
  std::function<void(bool, bool)> OnBlockedWordsResult;
  std::function<void()> OnInitSDKSuccessful;
  std::function<void()> OnInitSDKFail;

  /// The result handler of an ad type (1 splash ... 7 native lucency); nullptr for others.
  [[nodiscard]] AdResult* ResultHandlerFor(int adType);

  [[nodiscard]] virtual bool getIntersFlag() = 0;
  [[nodiscard]] virtual bool getVideoFlag() = 0;
  [[nodiscard]] virtual bool getHiddenVideoFlag() = 0;
  [[nodiscard]] virtual bool getBigNativeFlag() = 0;
  [[nodiscard]] virtual bool getFloatIconFlag() = 0;
  [[nodiscard]] virtual bool getNativeLucencyFlag() = 0;

  virtual void ShowSplash() = 0;
  virtual void ShowBanner(const std::string& msg) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInters() = 0;
  virtual void ShowReward() = 0;
  virtual void ShowHiddenVideo() = 0;
  virtual void showBigNative() = 0;
  virtual void hideBigNative() = 0;
  virtual void ShowFloatIcon(float posx, float posy) = 0;
  virtual void HideFloatIcon() = 0;
  virtual void ShowNativeLucency(float posx, float posy) = 0;
  virtual void HideNativeLucency() = 0;

  /// `eventData`, when set and non-empty, is JSON text sent along with the event id.
  virtual void UmCustomEvent(const std::string& eventId,
                             const std::optional<std::string>& eventData) = 0;
  virtual void UmRegisterEvent(const std::string& eventName) = 0;
  virtual void setUserProperty(const std::string& param) = 0;

  virtual void Exit() = 0;
  virtual void Rate(const std::string& /*appId*/) {}
  virtual void GameCenter() {}
  virtual void ShowAchievementUI() {}
  virtual void SetAchievementProgress(const std::string& /*id*/, int /*progress*/) {}

 protected:
  ZeltSDKInterface() = default;
};

}  // namespace publisher
