#pragma once
// The publisher's native side, in process: the desktop build and the tests put it behind the
// activity bridge. It answers the availability queries from its settings, plays fake ads on
// real time driven by the world's frames, and answers through message delivery to
// "ZeltReceive", as the phone's side does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/activity_bridge.h"
#include "publisher/native_stub/publisher_stub_config.h"

namespace engine {
class World;
}

namespace publisher {

/// The fake full-screen ad on screen, for the desktop overlay.
struct FakeAdState {
  std::string kind;  ///< "interstitial", "rewarded", "hidden video" or "splash"
  double secondsLeft = 0;
  /// The ad was asked for child-directed: its close button shows once this reaches 0.
  std::optional<double> closeInSeconds;
  [[nodiscard]] bool closable() const { return closeInSeconds && *closeInSeconds <= 0; }
};

/// One command the game sent ("ReciveMessageFromVantor").
struct StubCommand {
  int type = 0;
  std::string payload;
  /// The audience record of a families-mode message (third argument); empty without one.
  std::string audience;
  /// The audience record said childDirected: true.
  bool childDirected = false;
};

class PublisherNativeStub final : public device::ActivityBridge {
 public:
  explicit PublisherNativeStub(PublisherStubConfig config = {});
  ~PublisherNativeStub() override;

  /// Fake ads advance by `world`'s real frame time and answers are posted to it. Call once
  /// per world; a stand-in attached to a world that is gone answers nothing.
  void AttachTo(engine::World& world);

  void SetConfig(PublisherStubConfig config);
  [[nodiscard]] const PublisherStubConfig& config() const;
  void SetAnswer(PublisherStubConfig::Answer answer);

  /// The full-screen fake ad showing now, if any.
  [[nodiscard]] std::optional<FakeAdState> ShowingAd() const;
  [[nodiscard]] bool bannerShown() const;
  [[nodiscard]] bool bigNativeShown() const;
  [[nodiscard]] bool floatIconShown() const;
  [[nodiscard]] bool nativeLucencyShown() const;
  /// The close button of the fake full-screen ad, in design units (origin bottom left), the
  /// same rectangle the overlay draws.
  static constexpr float kCloseX = 1920 - 200, kCloseY = 1080 - 200, kCloseSize = 140;
  /// A press on the close button: closes a closable ad (a rewarded one pays nothing). False
  /// when no ad is showing or its button has not shown yet.
  bool PressClose();
  /// The latest commands received (at most kKeptCommands), oldest first: a run of hours sends
  /// thousands, and a stand-in that kept them all would grow for as long as the game runs.
  [[nodiscard]] std::vector<StubCommand> Commands() const;
  /// How many commands were received in all.
  [[nodiscard]] uint64_t CommandCount() const;
  static constexpr size_t kKeptCommands = 256;

 protected:
  [[nodiscard]] std::optional<device::ActivityValue> Invoke(
      std::string_view method, std::span<const device::ActivityArg> args,
      device::ActivityReturn expected) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace publisher
