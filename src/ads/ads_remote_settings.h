#pragma once
// The tunable numbers of the ad layer: built into the app (data/config/RemoteSettings.json) and
// overridable by a JSON text kept in the stored settings under "AdsSettings_Key".
#include <optional>
#include <string>
#include <string_view>

namespace ads {

class AdsRemoteSettings {
 public:
  bool GA_ReportILRD = true;
  bool GA_ReportEvents = false;
  bool FB_ReportEvents = false;
  bool ShowInternetPopup = true;
  bool ShowMediationOn2GB = false;
  int AppOpenAfterXInterstitials = 3;
  int AppOpenAfterXRewarded = 3;
  int NextInterstitialDelay = 5;
  int AdmobBannerRefreshTime = -1;
  int MaxBannerRetryTime = 30;
  int MediationPings = 250;
  int AdmobPings = 600;

  static constexpr std::string_view prefsKey = "AdsSettings_Key";
  /// The built-in asset, a file in data/config/ named after it.
  static constexpr std::string_view kAssetName = "RemoteSettings";
  /// Settings texts longer than this are refused (a settings record is a few hundred bytes).
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  /// The record of the current run: on first use the built-in asset is read and the stored
  /// text applied (Load). Main thread only. Without a world, a record of the built-in defaults.
  [[nodiscard]] static AdsRemoteSettings& Instance();
  /// Loads the record if this run has none yet; otherwise does nothing.
  static void Initialize();

  /// Applies the stored text over this record (fields it does not name keep their values).
  /// With no stored text, or one that is not a settings object of the right types, the
  /// built-in values are restored and stored instead (the bad text is logged). Logs
  /// "Loaded RemoteSettings: \n\n" and the stored text.
  void Load();
  /// Stores `json` (logged as "Saved RemoteSettings: \n\n" + json), makes it durable, then Load.
  void Save(std::string_view json);

  /// The stored form: one object with the twelve fields in declaration order.
  [[nodiscard]] std::string ToJson() const;
  /// `base` with the fields `text` names applied; none (and `error` says why) for text that
  /// is not a JSON object, is too long or deep, or gives a field a value of the wrong type or
  /// range. Names it does not know are ignored.
  [[nodiscard]] static std::optional<AdsRemoteSettings> FromJson(std::string_view text, const AdsRemoteSettings& base,
                                                                 std::string& error);

  bool operator==(const AdsRemoteSettings&) const = default;
};

}  // namespace ads
