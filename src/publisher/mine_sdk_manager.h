#pragma once
// The game's own facade to the publisher: every gameplay call to the publisher's ads goes
// through here, fire-and-forget. Also the network time query. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/net/ntp_client.h"

namespace publisher {

/// 100-nanosecond ticks, the unit the time differences are kept in.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// A wall-clock reading in the device's local time zone.
using LocalDateTime = std::chrono::local_time<Ticks>;

class MineSDKManager final : public engine::WorldExtension {
 public:
  /// Made by the world on first use (see Instance).
  explicit MineSDKManager(engine::World& /*world*/) {}
  MineSDKManager(const MineSDKManager&) = delete;
  MineSDKManager& operator=(const MineSDKManager&) = delete;

  /// The facade of the current world, made on first use as a plain object (not on any scene
  /// object). Its time fields and time server belong to that run: a new world starts with no
  /// network time measured and no server set. Main thread only.
  [[nodiscard]] static MineSDKManager& Instance();

  /// An interstitial with no callbacks.
  void ShowInters();
  /// A rewarded video; `action` runs when the reward is granted.
  void ShowReward(std::function<void()> action);
  /// A hidden video; `action` runs when its reward is granted.
  void ShowHiddenVideo(std::function<void()> action);
  void ShowBanner(const std::string& id);
  void HidenBanner();
  void ShowBigNative();
  void HidenBigNative();
  void ShowNativeLucency(float posx, float posy);
  void HidenNativeLucency();
  void ShowFloatIcon(float x, float y);
  void HidenFloatIcon();
  void ShowSplash();
  void UmCustomeEvent(const std::string& eventId);
  void Rate(const std::string& appid);
  void GameCenter();
  void ShowAchievementUI();
  void SetAchievementProgress(const std::string& id, int progress);

  /// The NTP server to ask (a setting; empty: every query fails at once to the device clock).
  void SetTimeServer(std::string host, net::NtpOptions options = {});
  /// The network time in local time; on any failure the device's local time (isTime stays
  /// false). Blocks for up to the receive timeout plus name resolution.
  [[nodiscard]] LocalDateTime GetTime();
  /// The device clock corrected by the network time's difference (measured once, on the
  /// first success, then reused).
  [[nodiscard]] LocalDateTime DataStandardTime();

  /// The device's local time now.
  [[nodiscard]] static LocalDateTime LocalNow();
  /// Calendar arithmetic of the corrections: a day past the end of the month becomes its last.
  [[nodiscard]] static LocalDateTime AddYearsMonths(LocalDateTime t, int years, int months);

  LocalDateTime time{};
  bool isTime = false;
  std::int64_t timeDifference = 0;
  int yDifference = 0;
  int mDifference = 0;

 private:
  friend class engine::NoWorld;  // its copy at the start values when no world runs
  MineSDKManager() = default;
  MineSDKManager& operator=(MineSDKManager&&) = default;

  std::string timeHost_;
  net::NtpOptions timeOptions_;
};

}  // namespace publisher
