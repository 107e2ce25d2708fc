#pragma once
// The formatter of ad-placement and custom events, used by the ad layer.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analytics/analytics_enums.h"
#include "platform/engine/world_static.h"

namespace analytics {

class AnalyticsManager {
 public:
  AnalyticsManager() = delete;

  /// Placement list of the last interstitial or rewarded request; the ads manager writes it
  /// before asking for an ad. Unset at launch, and in every new world. Main thread only.
  static inline engine::WorldStatic<std::optional<std::vector<std::string>>> PlacementName{};

  /// Forms {"<format>":<nested-map text of PlacementName>} unless the list is unset, empty or
  /// longer than 4. `network` does not change the event. Main thread only.
  static void ReportPlacementEvent(AdNetwork network, AdFormat format);
  /// Safe from any thread: formats `data` on the main thread at the next queue drain (nothing
  /// when `data` is unset, empty or longer than 4). `type` does not change the event. Off the
  /// main thread it reaches the running game's queue (see ThreadDispatcher::Enqueue).
  static void ReportCustomEvent(AnalyticsType type, std::optional<std::vector<std::string>> data);
  /// The one formatter, entries used verbatim (no escaping): for a, b, c apJson is
  /// {"a":{"b":"c"}}, gaEvent :a:b:c and fbEvent _a_b_c. An empty list gives three empty texts
  /// (logged). Main thread only: it shares one buffer.
  static void FormatEvents(std::string& apJson, std::string& gaEvent, std::string& fbEvent,
                           std::span<const std::string> data);
  /// The apJson text of `data` alone. Main thread only.
  [[nodiscard]] static std::string GetJsonFromParams(std::span<const std::string> data);
  /// True when `value` is unset, has no entry or has more than 4.
  [[nodiscard]] static bool IsNullOrEmpty(const std::optional<std::vector<std::string>>& value);

  static constexpr std::size_t kMaxPlacementEntries = 4;

 private:
  static void AppendNested(std::span<const std::string> data);
  /// One scratch buffer for every event instead of a new one each time (one per world; a
  /// formatter called with no world running uses a local one).
  static std::string& stringBuilder();
};

}  // namespace analytics
