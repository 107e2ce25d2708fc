#pragma once
// What families mode changes in the ad layer, in one place: the adapters and the manager ask
// here before they request or show an ad. In the default mode every answer is "go ahead".
#include <string_view>

#include "ads/ad_impression_data.h"

namespace ads {

class FamiliesAdRules {
 public:
  /// The content rating every families-mode request asks for.
  static constexpr const char* kGeneralAudiences = "G";
  /// Full-screen ads a child can close after at most this many seconds.
  static constexpr double kCloseAfterSeconds = 5.0;

  [[nodiscard]] static bool On();
  /// Marks `request` child-directed and for general audiences in families mode.
  static void Mark(AdImpressionData& request);
  /// False (logged, naming `who`) when families mode forbids app-open ads.
  [[nodiscard]] static bool AppOpenAllowed(std::string_view who);
  /// False (logged) when an interstitial may not come now: before the first finished play or
  /// between the steps of one.
  [[nodiscard]] static bool InterstitialAllowed(std::string_view who);
  /// The table of what families mode changed, logged once per run (the ads manager's start).
  static void LogTableOnce();
};

}  // namespace ads
