#pragma once
// The publisher-side manager: one operation per ad kind, each with its availability check,
// the routing of the native side's answers to the caller's callbacks, and the game pause of
// rewarded videos. Lives on the kept object "ZeltSDKManager". Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/game_setting.h"
#include "platform/engine/component.h"
#include "platform/engine/instance_slot.h"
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
  /// Android), or from channelOverride when the app set one, on its first use in that world
  /// and kept for the run; a new world chooses again.
  [[nodiscard]] static ZeltSDKInterface& Interface();
  /// The channel the app fixes for its run over the scene's GameSetting, set before the first
  /// scene: the desktop has no ad SDK and runs the no-ad channel, or, when asked for test ads,
  /// the Android channel answered by the in-process stand-in. Unset (a phone build, most
  /// tests): GameSetting decides. Per world.
  static inline engine::WorldStatic<std::optional<core::ChannelType>> channelOverride{};

  /// Families mode: no splash ad (onAdShowFailed runs).
  void ShowSplash(AdCallbacks callbacks = {});
  void ShowBanner(const std::string& msg, AdCallbacks callbacks = {});
  void HidenBanner();
  /// Not available, or families mode before the first finished play or during one:
  /// onAdShowFailed.
  void ShowInters(AdCallbacks callbacks = {});
  /// Available: time scale 0, then the video; the reward code "1" runs `success`, "0" `fail`,
  /// and any code ends the pause (time scale 1). Not available: onAdShowFailed, the toast,
  /// then `fail`. The request answers once: after its "1" or "0" (or a newer request, or no
  /// answer within kRewardPauseLimitSeconds) a reward code pays nothing and is logged.
  void ShowReward(AdCallbacks callbacks, Callback success, Callback fail);
  /// Like ShowReward without pause or toast. Families mode shows none (the child did not ask
  /// for it) and runs `success` at once.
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
  /// A manager placed in a scene becomes the manager when none lives, with its receiver, and is
  /// kept across scene loads; a second one (its scene opened again) removes itself.
  void Awake() override;
  void Update() override;

  /// True while a rewarded video holds the game paused.
  [[nodiscard]] bool rewardPauseHeld() const { return pauseOwner_ != nullptr; }

 private:
  /// One rewarded or hidden video asked for: open until its reward code answers it.
  struct VideoRequest {
    bool open = true;
    bool holdsPause = false;
  };
  using RequestPtr = std::shared_ptr<VideoRequest>;

  static void Run(const Callback& callback);
  /// The result handler for `adType` that maps statuses to `callbacks`.
  static ZeltSDKInterface::AdResult MakeResultHandler(
      int adType, AdCallbacks callbacks, std::function<void(int status)> onStatus = {});
  /// Makes the receiving object "ZeltReceive" when there is none, and keeps both objects.
  static void KeepWithReceiver(engine::World& world, engine::GameObject& managerObject);
  /// Installs the reward-code handler of a new request (closing the one before).
  RequestPtr OpenVideoRequest(bool pausesGame, Callback success, Callback fail);
  /// Answers the reward code of `request`, once.
  void OnRewardCode(const RequestPtr& request, bool pausesGame, const std::string& code,
                    const Callback& success, const Callback& fail);
  /// Closes `request`; when it is the open one, its handler is removed from the interface.
  void CloseVideoRequest(const RequestPtr& request);
  void HoldRewardPause(const RequestPtr& request);
  /// Stops holding the pause (the caller sets the time scale).
  void EndRewardPause(const char* why);
  engine::Task RewardPauseWatch();

  RequestPtr openVideo_;
  RequestPtr pauseOwner_;
  static inline engine::InstanceSlot<ZeltSDKManager> _instance;
};

}  // namespace publisher
