#pragma once
// The enumerations of the analytics vocabulary, shared with the ad layer. Their integer values
// are fixed; in event text a value is its member name, or its decimal number when it is none.
#include <string>

namespace analytics {

enum class AdNetwork { Admob = 0, Applovin = 1, ironSource = 2 };
enum class AdFormat {
  Banner = 0,
  MREC = 1,
  Interstitial = 2,
  Rewarded = 3,
  AppOpen = 4,
  NativeAd = 5
};
/// Kind of a custom event (not the build's analytics choice, which is core::AnalyticsType).
enum class AnalyticsType { Extras = 0, GameData = 1 };
enum class Scenes { SplashLoading = 1, MainSelection = 2 };
enum class privacystate {
  Accepted = 1,
  VisitWebsite = 2,
  AdsPersonalized = 3,
  NonPersonalized = 4
};

[[nodiscard]] std::string EventText(AdNetwork value);
[[nodiscard]] std::string EventText(AdFormat value);
[[nodiscard]] std::string EventText(AnalyticsType value);
[[nodiscard]] std::string EventText(Scenes value);
[[nodiscard]] std::string EventText(privacystate value);

}  // namespace analytics
