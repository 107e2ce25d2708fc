#pragma once
// The mini-game channels (WeiXin, TikTok): every operation goes to a platform interface made
// by class name. This build has no such platform classes, so the target is one that does
// nothing and no ad can be shown there.
#include <memory>

#include "core/game_setting.h"
#include "publisher/zelt_sdk_interface.h"

namespace publisher {

class ZeltSDKInterfaceMiniGame final : public ZeltSDKInterface {
 public:
  /// Logs the mini-game manager's version and picks the platform class for `channel`.
  explicit ZeltSDKInterfaceMiniGame(core::ChannelType channel);

  [[nodiscard]] std::string_view ClassName() const override { return "ZeltSDKInterfaceMiniGame"; }
  /// The class the channel asks for ("WXInterfaceMini", "TiTokInterfaceMini" or none).
  [[nodiscard]] std::string_view platformClass() const { return platformClass_; }

  bool getIntersFlag() override { return inner_->getIntersFlag(); }
  bool getVideoFlag() override { return inner_->getVideoFlag(); }
  bool getHiddenVideoFlag() override { return inner_->getHiddenVideoFlag(); }
  bool getBigNativeFlag() override { return inner_->getBigNativeFlag(); }
  bool getFloatIconFlag() override { return inner_->getFloatIconFlag(); }
  bool getNativeLucencyFlag() override { return inner_->getNativeLucencyFlag(); }

  void ShowSplash() override { inner_->ShowSplash(); }
  void ShowBanner(const std::string& msg) override { inner_->ShowBanner(msg); }
  void HideBanner() override { inner_->HideBanner(); }
  void ShowInters() override { inner_->ShowInters(); }
  void ShowReward() override { inner_->ShowReward(); }
  void ShowHiddenVideo() override { inner_->ShowHiddenVideo(); }
  void showBigNative() override { inner_->showBigNative(); }
  void hideBigNative() override { inner_->hideBigNative(); }
  void ShowFloatIcon(float posx, float posy) override { inner_->ShowFloatIcon(posx, posy); }
  void HideFloatIcon() override { inner_->HideFloatIcon(); }
  void ShowNativeLucency(float posx, float posy) override { inner_->ShowNativeLucency(posx, posy); }
  void HideNativeLucency() override { inner_->HideNativeLucency(); }
  void UmCustomEvent(const std::string& eventId,
                     const std::optional<std::string>& eventData) override {
    inner_->UmCustomEvent(eventId, eventData);
  }
  void UmRegisterEvent(const std::string& eventName) override {
    inner_->UmRegisterEvent(eventName);
  }
  void setUserProperty(const std::string& param) override { inner_->setUserProperty(param); }
  void Exit() override { inner_->Exit(); }
  void Rate(const std::string& appId) override { inner_->Rate(appId); }
  void GameCenter() override { inner_->GameCenter(); }
  void ShowAchievementUI() override { inner_->ShowAchievementUI(); }
  void SetAchievementProgress(const std::string& id, int progress) override {
    inner_->SetAchievementProgress(id, progress);
  }

 private:
  std::string_view platformClass_;
  std::unique_ptr<ZeltSDKInterface> inner_;
};

}  // namespace publisher
