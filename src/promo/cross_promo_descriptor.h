#pragma once
// The promotion descriptor: the maker's apps to promote, as the handlers hold it in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/promo_variant.h"

namespace promo {

struct AppItem {
  std::string AppTitle;
  std::string IconUrl;
  std::string Id;
};

struct CrossPromoDescriptor {
  /// Entries in the received list, the running app's own included.
  int32_t AppsCount = 0;
  int32_t Version = 0;
  /// The entries kept, in list order; picture files are numbered by position in this list.
  std::vector<AppItem> Items;
};
/// The more-apps page's name for the same record.
using MoreAppsDescriptor = CrossPromoDescriptor;

inline constexpr std::string_view KEY_APPLIST = "AppsList";
inline constexpr std::string_view KEY_ANDROID = "-Android";
inline constexpr std::string_view KEY_IOS = "-iOS";

/// Most entries a descriptor may list; a longer list is refused whole.
inline constexpr size_t kMaxListedApps = 64;
/// Largest descriptor taken, downloaded or cached.
inline constexpr size_t kMaxDescriptorBytes = 256 * 1024;

/// Reads a descriptor document (downloaded or cached). None, with the handler's parse error
/// logged, when it is not a descriptor: not JSON, a "Version" that is not a whole number from 0
/// to 2^31-1, no list, or more than kMaxListedApps entries. An entry with a field of the wrong
/// type, an "Id" that is not a package id or an "IconUrl" that is not an http(s) address is
/// left out with a log line; `runningAppId`'s own entry is left out when the row says so.
[[nodiscard]] std::optional<CrossPromoDescriptor> ParseDescriptor(std::string_view json, const PromoVariant& row,
                                                                  std::string_view runningAppId);

}  // namespace promo
