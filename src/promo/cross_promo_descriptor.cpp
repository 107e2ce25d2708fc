/*
 * Turns descriptor text into a CrossPromoDescriptor, refusing either the whole document or single
 * entries. ParseDescriptor checks the document, the version and the list in turn; the first
 * failure is logged through ParseError and yields nothing. The entries then go through parseItem
 * one by one, which logs and drops a bad one without stopping the rest. Nothing is kept between
 * calls.
 */
#include "promo/cross_promo_descriptor.h"

#include <nlohmann/json.hpp>

#include "platform/device/untrusted_json.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"

namespace promo {
namespace {

constexpr size_t kMaxTitleBytes = 200;

// The row picks the log form: the reason joined to the parse error, or the bare error followed by
// a second line with the reason.
void ParseError(const PromoVariant& row, std::string_view message) {
  if (row.parseErrorWithMessage) {
    game_log::Errorf("{}Json parse error{}", row.parseErrorPrefix, message);
  } else {
    game_log::Errorf("{}Json parse error", row.parseErrorPrefix);
    game_log::Errorf("{}the descriptor was refused: {}", row.logPrefix, message);
  }
}

// One app object to an entry; none (logged) for an entry that cannot be shown or linked safely.
std::optional<AppItem> parseItem(const nlohmann::json& node, size_t index, const PromoVariant& row) {
  // A missing key and a value of another type both give none, so get never meets a non-string and
  // cannot throw a type error.
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  if (!node.is_object()) {
    game_log::Warnf("{}entry {} is not an app object; left out", row.logPrefix, index);
    return std::nullopt;
  }
  std::optional<std::string> title = text("AppTitle"), icon = text("IconUrl"), id = text("Id");
  if (!title || !icon || !id) {
    game_log::Warnf("{}entry {} lacks a text \"AppTitle\", \"IconUrl\" or \"Id\"; left out", row.logPrefix, index);
    return std::nullopt;
  }
  if (!device::IsValidPackageId(*id)) {
    game_log::Warnf("{}entry {} has an \"Id\" that is not a package id; left out", row.logPrefix, index);
    return std::nullopt;
  }
  if (!device::IsSafeWebUrl(*icon)) {
    game_log::Warnf("{}entry {} ({}) has an \"IconUrl\" that is not an http(s) address; left out", row.logPrefix,
                    index, *id);
    return std::nullopt;
  }
  // Long titles are cut, not refused: 250 bytes become the first 200.
  if (title->size() > kMaxTitleBytes) title->resize(kMaxTitleBytes);
  return AppItem{std::move(*title), std::move(*icon), std::move(*id)};
}

}  // namespace

std::optional<CrossPromoDescriptor> ParseDescriptor(std::string_view json, const PromoVariant& row,
                                                    std::string_view runningAppId) {
  std::string error;
  const std::optional<nlohmann::json> doc =
      device::ParseUntrustedJsonObject(json, device::JsonLimits{kMaxDescriptorBytes, 8}, error);
  if (!doc) {
    ParseError(row, error);
    return std::nullopt;
  }
  CrossPromoDescriptor desc;
  const auto version = doc->find("Version");
  // An absent or unreadable version becomes none, so the one test below covers it along with
  // negatives; 0 passes.
  const std::optional<int> v = version != doc->end() ? device::ReadJsonInt32(*version) : std::nullopt;
  if (!v || *v < 0) {
    ParseError(row, "\"Version\" must be a whole number from 0 to 2147483647");
    return std::nullopt;
  }
  desc.Version = *v;
  // The key looked up is AppsList-Android.
  const std::string listKey = std::string(KEY_APPLIST) + std::string(KEY_ANDROID);
  const auto list = doc->find(listKey);
  if (list == doc->end() || !list->is_array()) {
    ParseError(row, "\"" + listKey + "\" must be a list of apps");
    return std::nullopt;
  }
  // 64 entries pass, 65 do not.
  if (list->size() > kMaxListedApps) {
    ParseError(row, "\"" + listKey + "\" lists " + std::to_string(list->size()) + " apps (at most " +
                        std::to_string(kMaxListedApps) + " are taken)");
    return std::nullopt;
  }
  // Counted before entries are dropped: with 10 received and 2 left out, AppsCount is 10 and Items
  // holds 8.
  desc.AppsCount = static_cast<int32_t>(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    std::optional<AppItem> item = parseItem((*list)[i], i, row);
    if (!item) continue;
    if (row.leaveOutRunningApp && item->Id == runningAppId) continue;
    desc.Items.push_back(std::move(*item));
  }
  return desc;
}

}  // namespace promo
