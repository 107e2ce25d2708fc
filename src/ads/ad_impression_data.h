#pragma once
// One ad request: where in the ad-unit id list it came from, the ad unit and the format.
#include <string>
#include <utility>

#include "analytics/analytics_enums.h"

namespace ads {

struct AdImpressionData {
  AdImpressionData() = default;
  AdImpressionData(int index, std::string adUnit, analytics::AdFormat format)
      : Index(index), AdUnit(std::move(adUnit)), Format(format) {}

  int Index = 0;
  std::string AdUnit;
  analytics::AdFormat Format = analytics::AdFormat::Banner;
  /// Families mode: the network must treat the request as for a child (no personalised ads,
  /// no advertising identifier) and serve only ads rated for general audiences ("G").
  bool ChildDirected = false;
  std::string MaxAdContentRating;
  bool operator==(const AdImpressionData&) const = default;
};

}  // namespace ads
