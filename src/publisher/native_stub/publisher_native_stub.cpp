/*
 * Plays the publisher's phone side inside the process: commands and queries arrive through Invoke,
 * and one State object holds the settings, the full-screen ad on screen and the command history.
 * Invoke hands a command to Command, which starts a timed full-screen ad or switches a small one
 * on or off. AttachTo has to run before answers can flow: it supplies the world they are posted to
 * and the frame hook that moves the ad's clock. A full-screen ad ends either in Advance, when its
 * time is up, or in Close, when its button is pressed; both post the outcome as messages.
 */
#include "publisher/native_stub/publisher_native_stub.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "publisher/ad_params.h"
#include "publisher/message_fields.h"
#include "publisher/zelt_sdk_callback.h"
#include "publisher/zelt_sdk_interface_android.h"

namespace publisher {

using Android = ZeltSDKInterfaceAndroid;

struct PublisherNativeStub::State {
  PublisherStubConfig config;
  engine::World* world = nullptr;
  engine::Subscription frameHook;  // ends with the state, so the hook never reaches a dead one
  std::deque<StubCommand> commands;  // the latest kKeptCommands
  uint64_t commandCount = 0;
  // One full-screen ad exists at a time at most. closeIn is set just for a child-directed ad, and
  // without it Close refuses.
  struct Showing {
    std::string kind;
    int adType = 0;
    bool rewards = false;
    double secondsLeft = 0;
    std::optional<double> closeIn;
  };
  std::optional<Showing> showing;
  /// While a child-directed full-screen ad shows, an invisible layer over every scene takes the
  /// presses, as a phone's ad activity does: a press on the ad (its close button too) reaches
  /// no button of the game beneath.
  engine::ObjectRef shield;
  // Set by a successful ShowSmall and cleared by the matching hide command. No timer touches them,
  // so they can stay on while a full-screen ad plays.
  bool banner = false, bigNative = false, floatIcon = false, lucency = false;

  /// Answers go through message delivery, never straight into the game, just as on a phone.
  void Post(int type, const std::string& msg) const {
    // Just the pointers are compared, so a world that is no longer current is never dereferenced
    // here. Null means AttachTo has not run yet.
    if (world == nullptr || engine::World::CurrentOrNull() != world) {
      game_log::Warnf("Publisher stand-in: no world to answer type {} to; dropped", type);
      return;
    }
    const nlohmann::json message = {{"type", type}, {"msg", msg}};
    world->PostMessage(std::string(ZeltSDKCallback::kObjectName),
                       std::string(ZeltSDKCallback::kMethodName), message.dump());
  }

  // The status record is dumped to text and travels as the msg string of the outer message, so it
  // is JSON inside JSON. adCode is made from the type: adType 4 gives "stub-4".
  void PostStatus(int adType, int status) const {
    const nlohmann::json msg = {{"adCode", "stub-" + std::to_string(adType)},
                                {"adSource", "stub"},
                                {"adType", adType},
                                {"adStatus", status}};
    Post(ZeltSDKCallback::kAdStatus, msg.dump());
  }

  void PostReward(bool granted) const { Post(ZeltSDKCallback::kRewardVideo, granted ? "1" : "0"); }

  bool InOwnWorld() const { return world != nullptr && engine::World::CurrentOrNull() == world; }

  // Does nothing while a shield is already up, so there is one layer at most. The empty reference
  // left by LowerShield is what lets the next ad raise a new one.
  void RaiseShield() {
    if (!InOwnWorld() || shield.Get() != nullptr) return;
    engine::GameObject& o = world->CreateObject("FakeAdShield");
    o.transform().rectSize = {engine::Camera::kDesignWidth, engine::Camera::kDesignHeight};
    o.AddComponent<engine::Canvas>().sortingOrder = kShieldSortingOrder;
    o.AddComponent<engine::Image>().color = engine::Color::clear();
    // Without this, loading a scene during the ad would remove the shield and leave the new
    // scene's buttons open to presses.
    world->DontDestroyOnLoad(o);
    shield = o.ref();
  }

  void LowerShield() {
    if (!InOwnWorld()) return;
    if (engine::GameObject* o = shield.Get()) world->Destroy(*o);
    shield = {};
  }

  /// Above the game's canvases and its parental gate.
  static constexpr int kShieldSortingOrder = 5000;
  /// Child-directed full-screen ads get their close button after at most this long.
  static constexpr double kChildCloseSeconds = 5.0;
  bool childDirected = false;  // of the command being handled

  // Depends on childDirected, which Command sets just before calling. With Never it returns
  // without a trace, so the game's wait for an answer can be tried out. With NoAd and Fail the
  // request is refused, and a refused video also reports the reward code "0". A request made
  // during another ad is refused the same way and leaves the running ad alone.
  void StartFullScreen(std::string kind, int adType, bool rewards, double seconds) {
    using A = PublisherStubConfig::Answer;
    if (config.answer == A::Never) return;
    if (config.answer != A::Show || showing) {
      // A failed show, or a second full-screen ad while one is on screen.
      PostStatus(adType, AdParams::AD_SHOW_FAILED);
      if (rewards) PostReward(false);
      return;
    }
    showing = Showing{std::move(kind), adType, rewards, seconds, std::nullopt};
    // Child-directed ads only: the default mode's tests and demo press on through a test ad.
    if (childDirected) {
      RaiseShield();
      // A 30 s ad can be closed after 5 s. A 3 s ad gets min(3, 5) = 3, so its button would come
      // due in the same step that ends the ad, and it finishes by itself.
      showing->closeIn = std::min(seconds, kChildCloseSeconds);
    }
    game_log::Infof("Publisher stand-in: fake {} ad for {} s{}", showing->kind, seconds,
                    childDirected ? ", child-directed, closable after 5 s at most" : "");
    PostStatus(adType, AdParams::AD_SHOW_SUCCESS);
  }

  // Small ads have no clock: the flag stays on until a hide command. Showing one that is already
  // on posts success again, and a refused show leaves the flag as it was.
  void ShowSmall(bool& shown, int adType) {
    using A = PublisherStubConfig::Answer;
    if (config.answer == A::Never) return;
    if (config.answer != A::Show) {
      PostStatus(adType, AdParams::AD_SHOW_FAILED);
      return;
    }
    shown = true;
    PostStatus(adType, AdParams::AD_SHOW_SUCCESS);
  }

  // Moves both countdowns by the same real time. A long frame that takes secondsLeft to 0 or below
  // ends the ad at once; what is left of that frame is not carried over to a later ad.
  void Advance(double realSeconds) {
    if (!showing) return;
    if (showing->closeIn) *showing->closeIn = std::max(0.0, *showing->closeIn - realSeconds);
    showing->secondsLeft -= realSeconds;
    if (showing->secondsLeft > 0) return;
    // Copied because the reset destroys the record, while its kind of ad is still needed for the
    // answers below.
    const Showing done = *showing;
    showing.reset();
    LowerShield();
    // The reward code is posted ahead of the close status, and Close keeps the same order.
    if (done.rewards) PostReward(true);
    PostStatus(done.adType, AdParams::AD_CLOSE);
  }

  // Ends the ad early on the player's wish, so a video answers "0" here where Advance answers "1".
  // Returns false and changes nothing when there is no ad, the ad has no close button, or its
  // countdown is still above 0.
  bool Close() {
    if (!showing || !showing->closeIn || *showing->closeIn > 0) return false;
    const Showing done = *showing;
    showing.reset();
    LowerShield();
    game_log::Infof("Publisher stand-in: fake {} ad closed with its close button", done.kind);
    if (done.rewards) PostReward(false);
    PostStatus(done.adType, AdParams::AD_CLOSE);
    return true;
  }

  void Command(int type, const std::string& payload, const std::string& audience) {
    // Reset for each command, so a child-directed request does not mark the next one that comes
    // without a record.
    childDirected = false;
    if (!audience.empty()) {
      // Parsing with exceptions off gives a discarded value for broken text. That is not an
      // object, so the lookup ends at end() and the command counts as not child-directed, as it
      // does when the key is absent or not a boolean.
      const nlohmann::json record = nlohmann::json::parse(audience, nullptr, false);
      const auto it = record.is_object() ? record.find(Android::kChildDirectedKey) : record.end();
      childDirected = it != record.end() && it->is_boolean() && it->get<bool>();
      if (!childDirected)
        game_log::Warnf(
            "Publisher stand-in: audience record {} of command {} is not child-directed",
            Abbreviate(audience), type);
    }
    // Dropping the oldest first holds the list at kKeptCommands, while commandCount goes on
    // counting: after 300 commands it reads 300 and the list holds the last 256.
    if (commands.size() == kKeptCommands) commands.pop_front();
    commands.push_back({type, payload, audience, childDirected});
    ++commandCount;
    switch (type) {
      case Android::kShowInters:
        StartFullScreen("interstitial", AdParams::AD_TYPE_INTERSTITIAL, false,
                        config.interstitialSeconds);
        break;
      case Android::kShowReward:
        StartFullScreen("rewarded", AdParams::AD_TYPE_VIDEO, true, config.rewardedSeconds);
        break;
      case Android::kShowHiddenVideo:
        StartFullScreen("hidden video", AdParams::AD_TYPE_VIDEO, true, config.rewardedSeconds);
        break;
      case Android::kShowSplash:
        StartFullScreen("splash", AdParams::AD_TYPE_SPLASH, false, config.splashSeconds);
        break;
      case Android::kShowBanner:
        ShowSmall(banner, AdParams::AD_TYPE_BANNER);
        break;
      // Hide commands post no answer; they just clear the flag.
      case Android::kHideBanner:
        banner = false;
        break;
      case Android::kShowBigNative:
        ShowSmall(bigNative, AdParams::AD_TYPE_NATIVEBIG);
        break;
      case Android::kHideBigNative:
        bigNative = false;
        break;
      case Android::kShowFloatIcon:
        ShowSmall(floatIcon, AdParams::AD_TYPE_FLOAT_ICON);
        break;
      case Android::kHideFloatIcon:
        floatIcon = false;
        break;
      case Android::kShowNativeLucency:
        ShowSmall(lucency, AdParams::AD_TYPE_NATIVE_LUCENCY);
        break;
      case Android::kHideNativeLucency:
        lucency = false;
        break;
      default:
        game_log::Debugf("Publisher stand-in: command {} noted: {}", type, Abbreviate(payload));
        break;
    }
  }

  // Absent means the name is not in the settings, which lets Invoke try its other queries. Under
  // NoAd a configured true turns into false, except for the two names that are not about ads. A
  // name added to the settings counts as an ad flag.
  std::optional<bool> Flag(std::string_view name) const {
    const auto it = config.flags.find(name);
    if (it == config.flags.end()) return std::nullopt;
    const bool isAdFlag = name != "isSupportExit" && name != "getCustomSwitch";
    if (isAdFlag && config.answer == PublisherStubConfig::Answer::NoAd) return false;
    return it->second;
  }
};

PublisherNativeStub::PublisherNativeStub(PublisherStubConfig config)
    : state_(std::make_shared<State>()) {
  state_->config = std::move(config);
}

PublisherNativeStub::~PublisherNativeStub() = default;

// Calling it again moves the answers and the hook to the new world; the settings, the command
// history and an ad still running carry over.
void PublisherNativeStub::AttachTo(engine::World& world) {
  state_->world = &world;
  state_->frameHook = world.AddStageHook(engine::FrameStage::Tweens, [state = state_.get(),
                                                                      &world] {
    if (state->world != &world) return;
    // The finger (or mouse) lifted on the close button of a closable ad closes it.
    const engine::Input& input = world.input();
    // Tested before Advance, so the press is judged by the countdown of the frame before, and on
    // an ad's last frame a valid press wins over the normal ending. The button covers x 1720 to
    // 1860 and y 880 to 1020.
    if (input.GetMouseButtonUp(0)) {
      const engine::Vec2 p = input.mousePosition();
      if (p.x >= kCloseX && p.x <= kCloseX + kCloseSize && p.y >= kCloseY &&
          p.y <= kCloseY + kCloseSize)
        state->Close();
    }
    state->Advance(world.time().unscaledDeltaTime());
  });
}

// An ad already on screen keeps the length it started with, since its seconds were copied; the new
// settings apply from the next command or query.
void PublisherNativeStub::SetConfig(PublisherStubConfig config) {
  state_->config = std::move(config);
}

const PublisherStubConfig& PublisherNativeStub::config() const { return state_->config; }

void PublisherNativeStub::SetAnswer(PublisherStubConfig::Answer answer) {
  state_->config.answer = answer;
}

std::optional<FakeAdState> PublisherNativeStub::ShowingAd() const {
  if (!state_->showing) return std::nullopt;
  // The clamp matters when the configured length is below 0: such an ad exists until the next
  // Advance ends it.
  return FakeAdState{state_->showing->kind, std::max(0.0, state_->showing->secondsLeft),
                     state_->showing->closeIn};
}

bool PublisherNativeStub::PressClose() { return state_->Close(); }

bool PublisherNativeStub::bannerShown() const { return state_->banner; }
bool PublisherNativeStub::bigNativeShown() const { return state_->bigNative; }
bool PublisherNativeStub::floatIconShown() const { return state_->floatIcon; }
bool PublisherNativeStub::nativeLucencyShown() const { return state_->lucency; }
std::vector<StubCommand> PublisherNativeStub::Commands() const {
  return {state_->commands.begin(), state_->commands.end()};
}

uint64_t PublisherNativeStub::CommandCount() const { return state_->commandCount; }

// An absent result means the call was refused; an accepted command returns a default value
// instead. The expected return kind is used for the log line alone and converts nothing.
std::optional<device::ActivityValue> PublisherNativeStub::Invoke(
    std::string_view method, std::span<const device::ActivityArg> args,
    device::ActivityReturn expected) {
  if (method == Android::kCommandMethod) {
    // Worked out first because both argument counts are valid: two without an audience record,
    // three when the last one is text. The type checks that follow make the std::get calls below
    // succeed.
    const bool withAudience = args.size() == 3 && std::holds_alternative<std::string>(args[2]);
    if ((args.size() != 2 && !withAudience) || !std::holds_alternative<int>(args[0]) ||
        !std::holds_alternative<std::string>(args[1])) {
      game_log::Errorf(
          "Publisher stand-in: {} takes a message type and a text (and an audience record)",
          method);
      return std::nullopt;
    }
    state_->Command(std::get<int>(args[0]), std::get<std::string>(args[1]),
                    withAudience ? std::get<std::string>(args[2]) : std::string());
    return device::ActivityValue{};
  }
  if (!args.empty()) {
    game_log::Errorf("Publisher stand-in: query {} takes no arguments", method);
    return std::nullopt;
  }
  // Configured flags are looked up first, so a flag with the same name as a query below would hide
  // it.
  if (const std::optional<bool> flag = state_->Flag(method)) return device::ActivityValue{*flag};
  if (method == "requestChannelValue") return device::ActivityValue{state_->config.channelValue};
  // Milliseconds since the Unix epoch, from the system clock of this machine.
  if (method == "getNewTime") {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return device::ActivityValue{static_cast<std::int64_t>(now.count())};
  }
  game_log::Errorf("Publisher stand-in: no activity method {} (asked for return kind {})", method,
                   static_cast<int>(expected));
  return std::nullopt;
}

}  // namespace publisher
