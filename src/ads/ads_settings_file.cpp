/*
 * Copies ad ids, links and texts from an optional JSON file into the ads manager's fields. ApplyTo
 * reads the file once and passes each key to the Read overload that fits the member's type, single
 * text or list. Each key stands alone: one of the wrong type is logged and left out while the rest
 * still apply.
 */
#include "ads/ads_settings_file.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace ads {
namespace {

// At most 256 KiB of text and four levels of nesting.
constexpr device::JsonLimits kLimits{256 * 1024, 4};

void Read(const nlohmann::json& doc, const std::string& file, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_string()) {
    game_log::Errorf("{}: \"{}\" must be text; kept the scene's value", file, key);
    return;
  }
  // An empty string counts as a value and replaces what the scene set; only an absent key leaves
  // it alone.
  out = it->get<std::string>();
}

void Read(const nlohmann::json& doc, const std::string& file, const char* key, std::vector<std::string>& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  bool ok = it->is_array();
  // A list is taken whole or not at all: ["a", 5] is refused, because converting it to a vector of
  // strings would throw at the 5. An empty list passes and clears the member.
  if (ok)
    for (const auto& entry : *it) ok = ok && entry.is_string();
  if (!ok) {
    game_log::Errorf("{}: \"{}\" must be a list of texts; kept the scene's value", file, key);
    return;
  }
  out = it->get<std::vector<std::string>>();
}

}  // namespace

void AdsSettingsFile::ApplyTo(AdsManager& manager, const std::filesystem::path& file) {
  const std::string label = file.string();
  const device::JsonObjectFile read = device::ReadUntrustedJsonObjectFile(file, kLimits);
  if (!read.object) {
    // Only a missing file is a warning: the file is optional, a broken one is a mistake.
    if (read.status == device::JsonObjectFile::Status::Missing)
      game_log::Warnf("{}: no ads settings file; ad units and links stay as the scene set them", label);
    else
      game_log::Errorf("{}: not a JSON object of ads settings ({}); ignored", label, read.error);
    return;
  }
  // Refers into `read`, which has to stay in scope until the last key is applied.
  const nlohmann::json& doc = *read.object;
  Read(doc, label, "AppID", manager.AppID);
  Read(doc, label, "MaxSDKKey", manager.MaxSDKKey);
  Read(doc, label, "BannerIDs", manager.BannerIDs);
  Read(doc, label, "MrecIDs", manager.MrecIDs);
  Read(doc, label, "InterstitialIDs", manager.InterstitialIDs);
  Read(doc, label, "RewardedIDs", manager.RewardedIDs);
  Read(doc, label, "AppOpenIDs", manager.AppOpenIDs);
  Read(doc, label, "MaxBanner", manager.MaxBanner);
  Read(doc, label, "MaxInterstitial", manager.MaxInterstitial);
  Read(doc, label, "MaxRewarded", manager.MaxRewarded);
  Read(doc, label, "PrivacyPolicy", manager.PrivacyPolicy);
  Read(doc, label, "MoreGames", manager.MoreGames);
  Read(doc, label, "gifAdsDropboxLink", manager.gifAdsDropboxLink);
  Read(doc, label, "textToShare", manager.textToShare);
}

}  // namespace ads
