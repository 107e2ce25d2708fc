#pragma once
// The stored ad flags and the ad network's published test ad units.
#include <optional>
#include <string>

#include "analytics/analytics_enums.h"

namespace ads {

class AdConstants {
 public:
  AdConstants() = delete;

  /// True when the device reports any network reachability (false without device services).
  [[nodiscard]] static bool InternetAvailable();
  /// Stored "RemoveAds" equals 1: banners, MRECs, interstitials and app-open ads stay away.
  [[nodiscard]] static bool AdsRemoved();
  /// Stored "PrivacyPolicy" equals 1.
  [[nodiscard]] static bool PolicyAccepted();
  /// True when "ShowAppOpen" is stored; otherwise stores it and answers false, so the very
  /// first check of the first launch says no and every later one yes.
  [[nodiscard]] static bool ShowAppOpenAfterwards();
  /// Stores "PrivacyPolicy" = 1 and makes it durable at once.
  static void AcceptPolicy();
  /// The published test ad unit of `format`; none for a value outside the formats.
  [[nodiscard]] static std::optional<std::string> GetAdmobTestID(analytics::AdFormat format);
};

}  // namespace ads
