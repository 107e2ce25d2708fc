#pragma once
// The publisher-side manager: one operation per ad kind, each with its availability check,
// the routing of the native side's answers to the caller's callbacks, and the game pause of
// rewarded videos. Lives on the kept object "ZeltSDKManager". Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/instance_slot.h"
#include "platform/engine/component.h"
#include "platform/engine/world_static.h"
#include "publisher/zelt_sdk_interface.h"

namespace publisher {

class ZeltSDKManager final : public engine::Behaviour {
  GAME_COMPONENT(ZeltSDKManager)
 public:
  using Callback = std::function<void()>;
  /// What the caller hears of one ad; each is run only if set.
  struct AdCallbacks {
    Callback onAdShowSuccess;
    Callback onAdShowFailed;
    Callback onAdClicked;
    Callback OnAdClosed;
  };

  /// The toast shown when a rewarded video is asked for and none is available.
  static constexpr const char* kNoAdToast = "暂时没有广告！";
  /// A rewarded video pauses the game until the native side answers; if it never does, the
  /// game resumes after this many seconds of real time instead of staying frozen.
  static constexpr float kRewardPauseLimitSeconds = 120.0f;

  ~ZeltSDKManager() override;

  /// The manager, made on first use with the receiving object "ZeltReceive"; both are kept
  /// across scene loads. nullptr only when no world runs.
  [[nodiscard]] static ZeltSDKManager* Instance();
  /// The channel interface of the current world, chosen from GameSetting (no-ad, mini-game or
  /// Android) on its first use in that world and kept for the run; a new world chooses again.
  [[nodiscard]] static ZeltSDKInterface& Interface();

  void ShowSplash(AdCallbacks callbacks = {});
  void ShowBanner(const std::string& msg, AdCallbacks callbacks = {});
  void HidenBanner();
  /// Not available: onAdShowFailed.
  void ShowInters(AdCallbacks callbacks = {});
  /// Available: time scale 0, then the video; the reward code "1" runs `success`, "0" `fail`,
  /// and any code sets the time scale back to 1. Not available: onAdShowFailed, the toast,
  /// then `fail`.
  void ShowReward(AdCallbacks callbacks, Callback success, Callback fail);
  /// Like ShowReward without pause or toast.
  void ShowHidenVideo(AdCallbacks callbacks, Callback success, Callback fail);
  void ShowBigNative(AdCallbacks callbacks = {});
  void HidenBigNative();
  void ShowFloatIcon(float x, float y, AdCallbacks callbacks = {});
  void HidenFloatIcon();
  void ShowNativeLucency(float x, float y, AdCallbacks callbacks = {});
  void HideNativeLucency();
  void UmCustomeEvent(const std::string& eventId);
  void Rate(const std::string& appid);
  void GameCenter();
  void ShowAchievementUI();
  void SetAchievementProgress(const std::string& id, int progress);

  /// On a phone the back key asks the native side to exit; the desktop's Escape does not.
  /// Per world: every run starts with the desktop's choice.
  static inline engine::WorldStatic<bool> backKeyExits{false};
  /// A manager placed in a scene registers itself when none is registered.
  void Awake() override;
  void Update() override;

  /// True while a rewarded video holds the game paused.
  [[nodiscard]] bool rewardPauseHeld() const { return rewardPauseHeld_; }

 private:
  static void Run(const Callback& callback);
  /// The result handler for `adType` that maps statuses to `callbacks`.
  static ZeltSDKInterface::AdResult MakeResultHandler(
      int adType, AdCallbacks callbacks, std::function<void(int status)> onStatus = {});
  void HoldRewardPause();
  /// Stops holding the pause (the caller sets the time scale).
  void EndRewardPause(const char* why);
  engine::Task RewardPauseWatch();

  bool rewardPauseHeld_ = false;
  static inline engine::InstanceSlot<ZeltSDKManager> _instance;
};

}  // namespace publisher
