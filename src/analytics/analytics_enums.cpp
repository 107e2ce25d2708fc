/*
 * Turns analytics enumeration values into the text used in events. Each overload supplies its
 * names in value order, together with the value of the first name, and NameOr does the lookup. The
 * arrays must therefore follow the header's numbering without gaps.
 */
#include "analytics/analytics_enums.h"

#include <array>
#include <string_view>

namespace analytics {
namespace {

/// Names indexed from `first`; a value outside them reads as its number.
template <class E, std::size_t N>
std::string NameOr(E value, int first, const std::array<std::string_view, N>& names) {
  const int raw = static_cast<int>(value);
  // With `first` 1, Scenes value 2 gives index 1, "MainSelection"; value 0 gives index -1 and
  // value 3 gives index 2, both outside, so they read as "0" and "3".
  const int index = raw - first;
  if (index >= 0 && index < static_cast<int>(N))
    return std::string(names[static_cast<std::size_t>(index)]);
  return std::to_string(raw);
}

}  // namespace

std::string EventText(AdNetwork value) {
  return NameOr(value, 0, std::array<std::string_view, 3>{"Admob", "Applovin", "ironSource"});
}

std::string EventText(AdFormat value) {
  return NameOr(value, 0,
                std::array<std::string_view, 6>{"Banner", "MREC", "Interstitial", "Rewarded",
                                                "AppOpen", "NativeAd"});
}

std::string EventText(AnalyticsType value) {
  return NameOr(value, 0, std::array<std::string_view, 2>{"Extras", "GameData"});
}

std::string EventText(Scenes value) {
  // Numbering starts at 1 here and for privacystate, hence the offset.
  return NameOr(value, 1, std::array<std::string_view, 2>{"SplashLoading", "MainSelection"});
}

std::string EventText(privacystate value) {
  return NameOr(value, 1,
                std::array<std::string_view, 4>{"Accepted", "VisitWebsite", "AdsPersonalized",
                                                "NonPersonalized"});
}

}  // namespace analytics
