#pragma once
// The scene-level reports of gameplay. Fire-and-forget: every operation forms its event (or
// nothing) and returns; none throws, blocks or touches the network. Main thread only.
#include <optional>
#include <string>

#include "analytics/analytics_event.h"
#include "platform/engine/world_static.h"

namespace analytics {

class SendEvents {
 public:
  SendEvents() = delete;

  /// Label of the last completed stage before an interstitial; gameplay assigns it. Unset at
  /// launch, which is not the same as empty text. Each world (each run) has its own.
  static inline engine::WorldStatic<std::optional<std::string>> IntersitialPlace{};
  /// Label of the place of a rewarded video (nothing sets it today). Each world has its own.
  static inline engine::WorldStatic<std::optional<std::string>> RewardPlace{};

  /// Forms nothing (the stage texts gameplay passes are kept for a service attached later).
  static void FireBaseEvent(NullableText name);
  /// { ANRPlace: "" }
  static void ANREvent(NullableText ANRPlace);
  /// { Task: ANRPlace }
  static void TaskBaseANREvent(NullableText ANRPlace, NullableText Task);
  /// { CrossPromotionAction: "" }
  static void CrossPromotion(NullableText CrossPromotionAction);
  /// { AdNetworkName: "" }
  static void AdNetworks(NullableText AdNetworkName);
  /// { Ram: "" }
  static void RamEvent(NullableText Ram);
  /// { Status: "" }
  static void InternetEvent(NullableText Status);
  /// { Scanario: "" }
  static void SendScanario(NullableText Scanario);
  /// { "Intersitial Events": IntersitialPlace } and clears the place to empty text; an empty
  /// place logs "IntersitialPlace is Null" and buzzes the vibrator instead.
  static void ReportIntersitial();
  /// The same with RewardPlace, "RewardVideo Events" and "RewardPlace is Null".
  static void ReportRewardedAD();
  /// The device's Android API level; 0 when it cannot be read.
  [[nodiscard]] static int GetSDKInt();

  /// How long the "place is missing" buzz lasts.
  static constexpr int kMissingPlaceVibrateMs = 400;
};

}  // namespace analytics
