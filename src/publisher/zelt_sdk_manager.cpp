#include "publisher/zelt_sdk_manager.h"

#include "platform/device/device_locator.h"
#include "core/game_setting.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "publisher/zelt_sdk_callback.h"
#include "publisher/zelt_sdk_interface_android.h"
#include "publisher/zelt_sdk_interface_mini_game.h"
#include "publisher/zelt_sdk_interface_no_ad.h"

namespace publisher {

namespace {

// The channel interface of one run: it carries the result handlers of the ads asked for in
// that run, so a new world starts without one (and without those handlers).
class InterfaceSlot final : public engine::WorldExtension {
 public:
  explicit InterfaceSlot(engine::World& /*world*/) {}
  std::unique_ptr<ZeltSDKInterface> chosen;
};

std::unique_ptr<ZeltSDKInterface> ChooseInterface() {
  std::unique_ptr<ZeltSDKInterface> chosen;
  core::GameSetting* setting = core::GameSetting::Instance();
  if (setting != nullptr && setting->IsNoAd()) {
    chosen = std::make_unique<ZeltSDKInterfaceNoAd>();
  } else if (setting != nullptr && setting->IsTiKTok()) {
    chosen = std::make_unique<ZeltSDKInterfaceMiniGame>(setting->appChannelType);
  } else {
    chosen = std::make_unique<ZeltSDKInterfaceAndroid>();
  }
  game_log::Info(std::string(chosen->ClassName()));
  return chosen;
}

}  // namespace

ZeltSDKManager::~ZeltSDKManager() { _instance.ClearIf(this); }

ZeltSDKManager* ZeltSDKManager::Instance() {
  if (ZeltSDKManager* live = _instance.Get()) return live;
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    game_log::Error("ZeltSDKManager.Instance asked with no world running");
    return nullptr;
  }
  engine::GameObject& managerObject = world->CreateObject("ZeltSDKManager");
  ZeltSDKManager& manager = managerObject.AddComponent<ZeltSDKManager>();
  world->DontDestroyOnLoad(managerObject);
  _instance.Set(&manager);
  if (world->Find(ZeltSDKCallback::kObjectName) == nullptr) {
    engine::GameObject& receiver = world->CreateObject(std::string(ZeltSDKCallback::kObjectName));
    receiver.AddComponent<ZeltSDKCallback>();
    world->DontDestroyOnLoad(receiver);
  }
  return &manager;
}

ZeltSDKInterface& ZeltSDKManager::Interface() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    // Game code runs in a world; without one (a programmer's error) calls go to a channel that
    // shows nothing, never to some world's interface.
    game_log::Error(
        "ZeltSDKManager.Interface asked with no world running; using the no-ad channel");
    static ZeltSDKInterfaceNoAd* const none = new ZeltSDKInterfaceNoAd();
    return *none;
  }
  std::unique_ptr<ZeltSDKInterface>& slot = world->Extension<InterfaceSlot>().chosen;
  if (!slot) slot = ChooseInterface();
  return *slot;
}

void ZeltSDKManager::Run(const Callback& callback) {
  if (callback) callback();
}

ZeltSDKInterface::AdResult ZeltSDKManager::MakeResultHandler(
    int adType, AdCallbacks callbacks, std::function<void(int status)> onStatus) {
  return [adType, callbacks = std::move(callbacks),
          onStatus = std::move(onStatus)](const AdParams& params) {
    if (params.adType != adType) return;
    switch (params.adStatus) {
      case AdParams::AD_SHOW_SUCCESS:
        Run(callbacks.onAdShowSuccess);
        break;
      case AdParams::AD_SHOW_FAILED:
        Run(callbacks.onAdShowFailed);
        break;
      case AdParams::AD_CLICK:
        Run(callbacks.onAdClicked);
        break;
      case AdParams::AD_CLOSE:
        Run(callbacks.OnAdClosed);
        break;
      default:
        return;  // load results and unknown statuses
    }
    if (onStatus) onStatus(params.adStatus);
  };
}

void ZeltSDKManager::ShowSplash(AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  sdk.OnSplashResult = MakeResultHandler(AdParams::AD_TYPE_SPLASH, std::move(callbacks));
  sdk.ShowSplash();
}

void ZeltSDKManager::ShowBanner(const std::string& msg, AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  sdk.OnBannerResult = MakeResultHandler(AdParams::AD_TYPE_BANNER, std::move(callbacks));
  sdk.ShowBanner(msg);
}

void ZeltSDKManager::HidenBanner() { Interface().HideBanner(); }

void ZeltSDKManager::ShowInters(AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnIntersResult = MakeResultHandler(AdParams::AD_TYPE_INTERSTITIAL, std::move(callbacks));
  if (sdk.getIntersFlag()) {
    sdk.ShowInters();
  } else {
    Run(failed);
  }
}

void ZeltSDKManager::ShowReward(AdCallbacks callbacks, Callback success, Callback fail) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  const engine::Ref<ZeltSDKManager> self(this);
  // A video that failed or closed ends the pause even if its reward code never comes.
  sdk.OnVideoResult =
      MakeResultHandler(AdParams::AD_TYPE_VIDEO, std::move(callbacks), [self](int status) {
        if (status != AdParams::AD_SHOW_FAILED && status != AdParams::AD_CLOSE) return;
        ZeltSDKManager* live = self.Get();
        if (live != nullptr && live->rewardPauseHeld_) {
          live->EndRewardPause("the video ended");
          live->world().time().SetTimeScale(1.0f);
        }
      });
  sdk.OnRewardVideo = [self, success, fail](const std::string& code) {
    if (code == "1") Run(success);
    if (code == "0") Run(fail);
    if (ZeltSDKManager* live = self.Get()) live->EndRewardPause("the reward result came");
    if (engine::World* world = engine::World::CurrentOrNull()) world->time().SetTimeScale(1.0f);
  };
  if (sdk.getVideoFlag()) {
    HoldRewardPause();
    sdk.ShowReward();
  } else {
    Run(failed);
    device::DeviceServices* services = device::CurrentDeviceServices();
    if (services != nullptr && services->toast) {
      services->toast->Show(kNoAdToast, false);
    } else {
      game_log::Warnf("ZeltSDKManager: no toast service for \"{}\"", kNoAdToast);
    }
    Run(fail);
  }
}

void ZeltSDKManager::ShowHidenVideo(AdCallbacks callbacks, Callback success, Callback fail) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnVideoResult = MakeResultHandler(AdParams::AD_TYPE_VIDEO, std::move(callbacks));
  sdk.OnRewardVideo = [success, fail](const std::string& code) {
    if (code == "1") Run(success);
    if (code == "0") Run(fail);
  };
  if (sdk.getHiddenVideoFlag()) {
    sdk.ShowHiddenVideo();
  } else {
    Run(failed);
    Run(fail);
  }
}

void ZeltSDKManager::ShowBigNative(AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnNativeResult = MakeResultHandler(AdParams::AD_TYPE_NATIVEBIG, std::move(callbacks));
  if (sdk.getBigNativeFlag()) {
    sdk.showBigNative();
  } else {
    Run(failed);
  }
}

void ZeltSDKManager::HidenBigNative() { Interface().hideBigNative(); }

void ZeltSDKManager::ShowFloatIcon(float x, float y, AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnFloatIconResult = MakeResultHandler(AdParams::AD_TYPE_FLOAT_ICON, std::move(callbacks));
  if (sdk.getFloatIconFlag()) {
    sdk.ShowFloatIcon(x, y);
  } else {
    Run(failed);
  }
}

void ZeltSDKManager::HidenFloatIcon() { Interface().HideFloatIcon(); }

void ZeltSDKManager::ShowNativeLucency(float x, float y, AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnNativeLucencyResult =
      MakeResultHandler(AdParams::AD_TYPE_NATIVE_LUCENCY, std::move(callbacks));
  if (sdk.getNativeLucencyFlag()) {
    sdk.ShowNativeLucency(x, y);
  } else {
    Run(failed);
  }
}

void ZeltSDKManager::HideNativeLucency() { Interface().HideNativeLucency(); }

void ZeltSDKManager::UmCustomeEvent(const std::string& eventId) {
  Interface().UmCustomEvent(eventId, std::nullopt);
}

void ZeltSDKManager::Rate(const std::string& appid) { Interface().Rate(appid); }

void ZeltSDKManager::GameCenter() { Interface().GameCenter(); }

void ZeltSDKManager::ShowAchievementUI() { Interface().ShowAchievementUI(); }

void ZeltSDKManager::SetAchievementProgress(const std::string& id, int progress) {
  Interface().SetAchievementProgress(id, progress);
}

void ZeltSDKManager::Awake() {
  if (_instance.Get() == nullptr) _instance.Set(this);
}

void ZeltSDKManager::Update() {
  if (backKeyExits.In(world()) && world().input().GetKeyDown(engine::KeyCode::Escape))
    Interface().Exit();
}

void ZeltSDKManager::HoldRewardPause() {
  world().time().SetTimeScale(0.0f);
  rewardPauseHeld_ = true;
  StopCoroutine("RewardPauseWatch");
  StartCoroutine("RewardPauseWatch", RewardPauseWatch());
}

void ZeltSDKManager::EndRewardPause(const char* why) {
  if (!rewardPauseHeld_) return;
  rewardPauseHeld_ = false;
  StopCoroutine("RewardPauseWatch");
  game_log::Debugf("ZeltSDKManager: game resumed ({})", why);
}

engine::Task ZeltSDKManager::RewardPauseWatch() {
  co_await engine::WaitForSecondsRealtime{kRewardPauseLimitSeconds};
  if (!rewardPauseHeld_) co_return;
  game_log::Warnf(
      "ZeltSDKManager: no answer to the rewarded video after {} s; the game resumes without a "
      "reward",
      kRewardPauseLimitSeconds);
  rewardPauseHeld_ = false;
  world().time().SetTimeScale(1.0f);
}

}  // namespace publisher
