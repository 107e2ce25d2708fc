#include "publisher/zelt_sdk_manager.h"

#include "core/families_play.h"
#include "core/game_setting.h"
#include "gate/parental_gate.h"
#include "platform/device/device_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/per_world.h"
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
  // Null until the first Interface() call in this world; after that the choice stays for the life
  // of the world.
  std::unique_ptr<ZeltSDKInterface> chosen;
};

// Finds the name by numeric value; a value missing from the enum's table gives "unnamed", so
// logging still works.
std::string_view ChannelName(core::ChannelType channel) {
  for (const engine::EnumName& name : GameEnumNames(channel))
    if (name.value == static_cast<int>(channel)) return name.name;
  return "unnamed";
}

// The world's override wins over the game setting. With neither, the optional stays empty and
// equals no enumerator, so both comparisons fail and the Android channel is made.
std::unique_ptr<ZeltSDKInterface> ChooseInterface(engine::World& world) {
  using core::ChannelType;
  std::optional<ChannelType> channel = ZeltSDKManager::channelOverride.In(world);
  if (channel) {
    game_log::Infof("ZeltSDKManager: the {} channel, as the app runs it", ChannelName(*channel));
  } else if (core::GameSetting* setting = core::GameSetting::Instance()) {
    channel = setting->appChannelType;
  }
  std::unique_ptr<ZeltSDKInterface> chosen;
  if (channel == ChannelType::NoAd) {
    chosen = std::make_unique<ZeltSDKInterfaceNoAd>();
  } else if (channel == ChannelType::TiKTok) {
    chosen = std::make_unique<ZeltSDKInterfaceMiniGame>(*channel);
  } else {
    chosen = std::make_unique<ZeltSDKInterfaceAndroid>();
  }
  game_log::Info(std::string(chosen->ClassName()));
  return chosen;
}

/// Families mode: true (logged) when `what` may not be shown now.
bool FamiliesRefuse(std::string_view what, const char* why) {
  if (!device::FamiliesModeOn()) return false;
  game_log::Infof("ZeltSDKManager: families mode shows no {} ({})", what, why);
  return true;
}

/// Families mode: true (logged) when no full-screen ad may come now.
bool FamiliesRefuseFullScreen(std::string_view what) {
  if (!device::FamiliesModeOn()) return false;
  engine::World* world = engine::World::CurrentOrNull();
  const char* why = world != nullptr ? core::FamiliesPlay::WhyNoFullScreenAd(*world) : "no world";
  return why != nullptr && FamiliesRefuse(what, why);
}

}  // namespace

// Clears the instance only if it is this object: a duplicate that Awake removes must not unset the
// manager that stays.
ZeltSDKManager::~ZeltSDKManager() { _instance.ClearIf(this); }

ZeltSDKManager* ZeltSDKManager::Instance() {
  if (ZeltSDKManager* live = _instance.Get()) return live;
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    engine::NoWorld::Report("ZeltSDKManager.Instance");
    return nullptr;
  }
  engine::GameObject& managerObject = world->CreateObject("ZeltSDKManager");
  // Its Awake makes it the manager, with its receiver, kept across scene loads.
  ZeltSDKManager& manager = managerObject.AddComponent<ZeltSDKManager>();
  if (_instance.Get() != &manager) {
    _instance.Set(&manager);
    KeepWithReceiver(*world, managerObject);
  }
  return &manager;
}

// Reuses a receiver object that a scene has already placed and adds only what it lacks, so it can
// run whether or not the scene provides one.
void ZeltSDKManager::KeepWithReceiver(engine::World& world, engine::GameObject& managerObject) {
  world.DontDestroyOnLoad(managerObject);
  // The native side addresses every answer to this object by name: without it, or with one that
  // goes with its scene, rewarded videos wait for the pause limit and pay nothing.
  engine::GameObject* receiver = world.Find(ZeltSDKCallback::kObjectName);
  if (receiver == nullptr) {
    receiver = &world.CreateObject(std::string(ZeltSDKCallback::kObjectName));
  }
  if (receiver->GetComponent<ZeltSDKCallback>() == nullptr)
    receiver->AddComponent<ZeltSDKCallback>();
  world.DontDestroyOnLoad(*receiver);
}

ZeltSDKInterface& ZeltSDKManager::Interface() {
  InterfaceSlot* perWorld =
      engine::CurrentExtensionOrNull<InterfaceSlot>("ZeltSDKManager.Interface");
  if (perWorld == nullptr) {
    // Without a world calls go to a channel that shows nothing, never to some world's
    // interface.
    static ZeltSDKInterfaceNoAd* const none = new ZeltSDKInterfaceNoAd();
    return *none;
  }
  std::unique_ptr<ZeltSDKInterface>& slot = perWorld->chosen;
  if (!slot) slot = ChooseInterface(engine::World::Current());
  return *slot;
}

void ZeltSDKManager::Run(const Callback& callback) {
  if (callback) callback();
}

// Wraps the caller's callbacks into one handler for a single ad type. For a known status the
// matching callback runs first and onStatus after it.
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
        // Returns instead of breaking, so onStatus is not told about these statuses.
        return;  // load results and unknown statuses
    }
    if (onStatus) onStatus(params.adStatus);
  };
}

void ZeltSDKManager::ShowSplash(AdCallbacks callbacks) {
  // The splash ad is the launch ad: families mode has none, and nothing is waiting for it.
  if (FamiliesRefuse("splash ad", "no full-screen ad at launch")) {
    Run(callbacks.onAdShowFailed);
    return;
  }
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
  if (FamiliesRefuseFullScreen("interstitial")) {
    Run(failed);
    return;
  }
  sdk.OnIntersResult = MakeResultHandler(AdParams::AD_TYPE_INTERSTITIAL, std::move(callbacks));
  if (sdk.getIntersFlag()) {
    sdk.ShowInters();
  } else {
    Run(failed);
  }
}

// Keeps at most one video request open. The replaced request is closed without running its success
// or fail callback; a pause it holds is left to HoldRewardPause or the watch.
ZeltSDKManager::RequestPtr ZeltSDKManager::OpenVideoRequest(bool pausesGame, Callback success,
                                                            Callback fail) {
  if (openVideo_) {
    game_log::Debug("ZeltSDKManager: a new video request replaces the unanswered one");
    const RequestPtr previous = openVideo_;
    CloseVideoRequest(previous);
  }
  RequestPtr request = std::make_shared<VideoRequest>();
  openVideo_ = request;
  // The handler sits on the world's interface and can outlast the manager, so it holds a Ref it
  // can test instead of a bare this.
  const engine::Ref<ZeltSDKManager> self(this);
  Interface().OnRewardVideo = [self, request, pausesGame, success = std::move(success),
                               fail = std::move(fail)](const std::string& code) {
    // Answering removes or replaces this very handler, perhaps while a caller runs it in place:
    // nothing captured is touched after these copies.
    const RequestPtr answering = request;
    const Callback onSuccess = success;
    const Callback onFail = fail;
    const bool pauses = pausesGame;
    if (ZeltSDKManager* live = self.Get()) {
      live->OnRewardCode(answering, pauses, code, onSuccess, onFail);
    } else {
      game_log::Warnf("ZeltSDKManager: reward code \"{}\" came with the manager gone; ignored",
                      code);
    }
  };
  return request;
}

// Code "1" closes the request, ends its pause and runs success; "0" does the same with fail. A
// code such as "2" ends the pause but leaves the request open, so a later "1" still pays.
void ZeltSDKManager::OnRewardCode(const RequestPtr& request, bool pausesGame,
                                  const std::string& code, const Callback& success,
                                  const Callback& fail) {
  if (!request->open) {
    // Only reachable through a copy of the handler taken before it was removed.
    game_log::Warnf("ZeltSDKManager: reward code \"{}\" for an answered video; nothing paid", code);
    return;
  }
  const bool answered = code == "1" || code == "0";
  if (answered) {
    // Closed before the callbacks run: a reward may ask for the next video at once.
    CloseVideoRequest(request);
  } else {
    game_log::Warnf(
        "ZeltSDKManager: reward code \"{}\" is neither \"1\" nor \"0\"; nothing paid, the video "
        "may still answer",
        code);
  }
  // The pause may have ended when the video closed, or passed to a newer request; in both cases
  // the time scale is left alone.
  if (pausesGame && request->holdsPause) {
    EndRewardPause("the reward result came");
    world().time().SetTimeScale(1.0f);
  }
  // Runs last, after the pause is lifted: if the callback starts another rewarded video, nothing
  // below undoes the new pause.
  if (code == "1") Run(success);
  if (code == "0") Run(fail);
}

void ZeltSDKManager::CloseVideoRequest(const RequestPtr& request) {
  request->open = false;
  // An older request can be closed while a newer one is open. If a hidden video replaces an
  // unanswered rewarded one, the watch later closes the rewarded request, and the hidden video's
  // handler must survive that.
  if (openVideo_ != request) return;
  openVideo_.reset();
  // A code that comes now has no request to answer: the receiver logs it and pays nothing.
  Interface().OnRewardVideo = nullptr;
}

// Opens the request and stores both handlers before it checks availability. Without a video it
// closes the request, then runs onAdShowFailed, shows the toast and runs fail, in that order.
void ZeltSDKManager::ShowReward(AdCallbacks callbacks, Callback success, Callback fail) {
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  const RequestPtr request = OpenVideoRequest(true, std::move(success), fail);
  const engine::Ref<ZeltSDKManager> self(this);
  // A video that failed or closed ends the pause even if its reward code never comes.
  sdk.OnVideoResult =
      MakeResultHandler(AdParams::AD_TYPE_VIDEO, std::move(callbacks), [self, request](int status) {
        // Only the pause ends here. The request stays open, so a reward code that arrives after
        // the close still pays.
        if (status != AdParams::AD_SHOW_FAILED && status != AdParams::AD_CLOSE) return;
        ZeltSDKManager* live = self.Get();
        if (live != nullptr && request->holdsPause) {
          live->EndRewardPause("the video ended");
          live->world().time().SetTimeScale(1.0f);
        }
      });
  if (sdk.getVideoFlag()) {
    // The pause must start before the channel is asked: the no-ad channel reports "1" inside
    // ShowReward(), and a pause begun afterwards would have no answer left to end it.
    HoldRewardPause(request);
    sdk.ShowReward();
  } else {
    // Closed before the callbacks, so that one of them can open a new video without this call
    // closing it afterwards.
    CloseVideoRequest(request);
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
  // A video the child did not ask for: families mode shows rewarded videos only from her press.
  // What it would have paid comes at once, as with no ads at all: she loses nothing by it.
  if (FamiliesRefuse("hidden video", "not chosen by the child; its reward comes at once")) {
    Run(success);
    return;
  }
  ZeltSDKInterface& sdk = Interface();
  const Callback failed = callbacks.onAdShowFailed;
  const RequestPtr request = OpenVideoRequest(false, std::move(success), fail);
  sdk.OnVideoResult = MakeResultHandler(AdParams::AD_TYPE_VIDEO, std::move(callbacks));
  if (sdk.getHiddenVideoFlag()) {
    sdk.ShowHiddenVideo();
  } else {
    CloseVideoRequest(request);
    Run(failed);
    Run(fail);
  }
}

void ZeltSDKManager::ShowBigNative(AdCallbacks callbacks) {
  ZeltSDKInterface& sdk = Interface();
  // Kept apart for the same reason as in ShowInters: the original is moved from on the next line.
  const Callback failed = callbacks.onAdShowFailed;
  sdk.OnNativeResult = MakeResultHandler(AdParams::AD_TYPE_NATIVEBIG, std::move(callbacks));
  if (sdk.getBigNativeFlag()) {
    sdk.showBigNative();
  } else {
    Run(failed);
  }
}

void ZeltSDKManager::HidenBigNative() { Interface().hideBigNative(); }

// The coordinates go to the channel unchanged; the Android channel sends them as PosX and PosY.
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
  // A see-through native ad over the game is just what a child cannot tell apart from it.
  if (FamiliesRefuse("see-through native ad", "a child cannot tell it from the game")) {
    Run(callbacks.onAdShowFailed);
    return;
  }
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
  // With no event data, the Android payload holds the event id alone.
  Interface().UmCustomEvent(eventId, std::nullopt);
}

void ZeltSDKManager::Rate(const std::string& appid) {
  // The native side opens the store's rating page: out of the game.
  gate::ParentalGate::Guard("Rate us", [appid] { Interface().Rate(appid); });
}

void ZeltSDKManager::GameCenter() { Interface().GameCenter(); }

void ZeltSDKManager::ShowAchievementUI() { Interface().ShowAchievementUI(); }

void ZeltSDKManager::SetAchievementProgress(const std::string& id, int progress) {
  Interface().SetAchievementProgress(id, progress);
}

// The first manager registers itself and keeps its receiver. If Instance() has already registered
// this one, neither branch applies.
void ZeltSDKManager::Awake() {
  ZeltSDKManager* live = _instance.Get();
  if (live == nullptr) {
    _instance.Set(this);
    KeepWithReceiver(world(), gameObject());
  } else if (live != this) {
    // The scene that places the manager was opened again: the kept one goes on answering.
    game_log::Debugf("{}: a publisher manager is already running; this one removes itself",
                     gameObject().Path());
    world().Destroy(*this);
  }
}

void ZeltSDKManager::Update() {
  // A duplicate that is still waiting for its removal must not react, or one key press would send
  // Exit twice.
  if (_instance.Get() != this) return;
  // On the key's release, as the menus' exit panel: one press is one answer to the player.
  if (backKeyExits.In(world()) && world().input().GetKeyUp(engine::KeyCode::Escape))
    Interface().Exit();
}

// Takes the pause over from any earlier request, whose late result can then no longer resume the
// game during this video. The watch is restarted so that the time limit counts from this video.
void ZeltSDKManager::HoldRewardPause(const RequestPtr& request) {
  if (pauseOwner_) pauseOwner_->holdsPause = false;
  world().time().SetTimeScale(0.0f);
  request->holdsPause = true;
  pauseOwner_ = request;
  StopCoroutine("RewardPauseWatch");
  StartCoroutine("RewardPauseWatch", RewardPauseWatch());
}

// Gives up the pause but does not touch the time scale; both callers set it back to 1 right after.
// Without an owner it does nothing.
void ZeltSDKManager::EndRewardPause(const char* why) {
  if (!pauseOwner_) return;
  pauseOwner_->holdsPause = false;
  pauseOwner_.reset();
  StopCoroutine("RewardPauseWatch");
  game_log::Debugf("ZeltSDKManager: game resumed ({})", why);
}

engine::Task ZeltSDKManager::RewardPauseWatch() {
  // Waits in real time, since the time scale is 0 during the pause.
  co_await engine::WaitForSecondsRealtime{kRewardPauseLimitSeconds};
  if (!pauseOwner_) co_return;
  game_log::Warnf(
      "ZeltSDKManager: no answer to the rewarded video after {} s; the game resumes without a "
      "reward",
      kRewardPauseLimitSeconds);
  // Given up on: a code that still comes pays nothing, as the line above told.
  const RequestPtr given = pauseOwner_;
  given->holdsPause = false;
  pauseOwner_.reset();
  CloseVideoRequest(given);
  world().time().SetTimeScale(1.0f);
}

}  // namespace publisher
