#pragma once
// One ad request: where in the ad-unit id list it came from, the ad unit and the format.
#include <string>

#include "analytics/analytics_enums.h"

namespace ads {

struct AdImpressionData {
  int Index = 0;
  std::string AdUnit;
  analytics::AdFormat Format = analytics::AdFormat::Banner;
  bool operator==(const AdImpressionData&) const = default;
};

}  // namespace ads
