/*
 * Keeps one settings record per world, built in layers: default values, then the built-in JSON
 * asset, then the stored text. The first Instance call fills the record through the holder. Save
 * writes new text to the store and runs Load again, so new settings go through the same parser as
 * those found at start. Reading and writing share one field table, which keeps their key names in
 * step.
 */
#include "ads/ads_remote_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/device/untrusted_json.h"
#include "platform/engine/per_world.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace ads {
namespace {

// A settings object is flat; anything nested deeper than this is not one of ours, and refusing
// it while parsing keeps a hostile text from exhausting the stack later.
constexpr int kMaxDepth = 4;
// The twelve settings take about 300 bytes; a stored text longer than this is cut in the log.
constexpr std::size_t kLoggedTextBytes = 1024;

// A field missing from this table is neither read from JSON nor written to it. Each one has to be
// a bool or an int, since ReadValue has no other overloads.
template <class F>
void ForEachField(AdsRemoteSettings& s, F&& f) {
  f("GA_ReportILRD", s.GA_ReportILRD);
  f("GA_ReportEvents", s.GA_ReportEvents);
  f("FB_ReportEvents", s.FB_ReportEvents);
  f("ShowInternetPopup", s.ShowInternetPopup);
  f("ShowMediationOn2GB", s.ShowMediationOn2GB);
  f("AppOpenAfterXInterstitials", s.AppOpenAfterXInterstitials);
  f("AppOpenAfterXRewarded", s.AppOpenAfterXRewarded);
  f("NextInterstitialDelay", s.NextInterstitialDelay);
  f("AdmobBannerRefreshTime", s.AdmobBannerRefreshTime);
  f("MaxBannerRetryTime", s.MaxBannerRetryTime);
  f("MediationPings", s.MediationPings);
  f("AdmobPings", s.AdmobPings);
}

// Strict on type: a 0 or 1 in place of false or true is refused, and `out` keeps its value.
bool ReadValue(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool ReadValue(const nlohmann::json& value, int& out) {
  const std::optional<int> whole = device::ReadJsonInt32(value);
  if (whole) out = *whole;
  return whole.has_value();
}

// Each world is one run of the game: it loads the record once and keeps it.
class RemoteSettingsHolder final : public engine::WorldExtension {
 public:
  explicit RemoteSettingsHolder(engine::World& world) : world_(world) {}

  AdsRemoteSettings& Record() {
    if (!record_) {
      // The order matters: Load falls back to BuiltIn(), so that copy is filled first. The record
      // starts as the same values, which lets a stored text that lacks some keys inherit them from
      // the asset.
      builtIn_ = ReadBuiltIn();
      record_ = builtIn_;
      record_->Load();
    }
    return *record_;
  }
  [[nodiscard]] bool HasRecord() const { return record_.has_value(); }
  [[nodiscard]] const AdsRemoteSettings& BuiltIn() const { return builtIn_; }

 private:
  AdsRemoteSettings ReadBuiltIn() const {
    const auto file = world_.resources().dataDir() / "config" / (std::string(AdsRemoteSettings::kAssetName) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      game_log::Errorf("AdsRemoteSettings: built-in asset {} is missing; using the new-record values", file.string());
      return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // Parsed over a default record, so a key the asset leaves out takes its default.
    auto parsed = AdsRemoteSettings::FromJson(text.str(), AdsRemoteSettings{}, error);
    if (!parsed) {
      game_log::Errorf("AdsRemoteSettings: built-in asset {} is not usable ({}); using the new-record values",
                       file.string(), error);
      return {};
    }
    return *parsed;
  }

  engine::World& world_;
  AdsRemoteSettings builtIn_;
  std::optional<AdsRemoteSettings> record_;
};

}  // namespace

// Gives a usable reference in either case, so callers need no null test; with no current world the
// call is reported and NoWorld supplies the record.
AdsRemoteSettings& AdsRemoteSettings::Instance() {
  if (RemoteSettingsHolder* holder = engine::CurrentExtensionOrNull<RemoteSettingsHolder>())
    return holder->Record();
  engine::NoWorld::Report("AdsRemoteSettings.Instance");
  return engine::NoWorld::Fresh<AdsRemoteSettings>();
}

// Called for its side effect: the first use in a world loads the record.
void AdsRemoteSettings::Initialize() { (void)Instance(); }

void AdsRemoteSettings::Load() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || !world->HasStore()) {
    game_log::Error("AdsRemoteSettings.Load: no stored settings; keeping the values in hand");
    return;
  }
  store::KeyValueStore& prefs = world->prefs();
  bool applied = false;
  if (prefs.HasKey(prefsKey)) {
    const std::string stored = prefs.GetString(prefsKey);
    std::string error;
    // The stored text is laid over the values in hand: one that names only NextInterstitialDelay
    // changes that field and leaves the rest.
    if (auto parsed = FromJson(stored, *this, error)) {
      *this = *parsed;
      applied = true;
    } else {
      game_log::Errorf(
          "AdsRemoteSettings: stored settings are not usable ({}); using the built-in values. "
          "Text: {}",
          game_log::Untrusted(error), game_log::Untrusted(stored, kLoggedTextBytes));
    }
  }
  // Reached with no stored text as well as with an unusable one. Writing the built-in values back
  // replaces a bad text, so the next start does not stumble over it again.
  if (!applied) {
    *this = world->Extension<RemoteSettingsHolder>().BuiltIn();
    prefs.SetString(prefsKey, ToJson());
    prefs.Flush();
  }
  game_log::Debug("Loaded RemoteSettings: " +
                  game_log::Untrusted(prefs.GetString(prefsKey), kLoggedTextBytes));
}

void AdsRemoteSettings::Save(std::string_view json) {
  game_log::Debug("Saved RemoteSettings: " + game_log::Untrusted(json, kLoggedTextBytes));
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr || !world->HasStore()) {
    game_log::Error("AdsRemoteSettings.Save: no stored settings; nothing saved");
    return;
  }
  world->prefs().SetString(prefsKey, json);
  world->prefs().Flush();
  // The text is stored unchecked; this call parses it, and puts the built-in values in its place
  // if it is refused.
  Load();
}

std::string AdsRemoteSettings::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // ForEachField needs a mutable record, so this const method walks a copy.
  AdsRemoteSettings copy = *this;
  ForEachField(copy, [&](const char* name, auto& value) { out[name] = value; });
  return out.dump();
}

std::optional<AdsRemoteSettings> AdsRemoteSettings::FromJson(std::string_view text, const AdsRemoteSettings& base,
                                                             std::string& error) {
  const std::optional<nlohmann::json> document =
      device::ParseUntrustedJsonObject(text, device::JsonLimits{kMaxTextBytes, kMaxDepth}, error);
  if (!document) return std::nullopt;
  // All or nothing: fields are written to a copy, so one wrong value discards the whole text and
  // the caller's record stays untouched. Keys outside the table are ignored.
  AdsRemoteSettings out = base;
  ForEachField(out, [&](const char* name, auto& value) {
    // A filled `error` doubles as the stop flag, so the first bad field is the one reported. It
    // must be empty after a successful parse; both callers pass a new string.
    if (!error.empty()) return;
    auto it = document->find(name);
    if (it == document->end()) return;
    if (!ReadValue(*it, value)) error = std::string("field \"") + name + "\" holds " + it->dump() + ", of the wrong type or range";
  });
  if (!error.empty()) return std::nullopt;
  return out;
}

}  // namespace ads
