#include "ads/ads_settings_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/log/log.h"

namespace ads {
namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr int kMaxDepth = 4;

void Read(const nlohmann::json& doc, const std::string& file, const char* key, std::string& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_string()) {
    game_log::Errorf("{}: \"{}\" must be text; kept the scene's value", file, key);
    return;
  }
  out = it->get<std::string>();
}

void Read(const nlohmann::json& doc, const std::string& file, const char* key, std::vector<std::string>& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  bool ok = it->is_array();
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
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    game_log::Warnf("{}: no ads settings file; ad units and links stay as the scene set them", label);
    return;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  if (text.size() > kMaxFileBytes) {
    game_log::Errorf("{}: {} bytes is too large for an ads settings file; ignored", label, text.size());
    return;
  }
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  const nlohmann::json doc = nlohmann::json::parse(text, limitDepth, false);
  if (tooDeep || doc.is_discarded() || !doc.is_object()) {
    game_log::Errorf("{}: not a JSON object of ads settings; ignored", label);
    return;
  }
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
