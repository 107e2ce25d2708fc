#pragma once
// The ads manager's settings file (data/config/ads.json): ad-unit ids, link addresses and the
// mediation SDK key, all empty in the shipped file so that no build points anywhere by default.
#include <filesystem>

namespace ads {

class AdsManager;

class AdsSettingsFile {
 public:
  AdsSettingsFile() = delete;

  /// Applies the keys the file names to `manager` (a key that is absent keeps the manager's
  /// value). A missing file changes nothing (logged); broken text, or a key of the wrong type,
  /// is logged and skipped.
  static void ApplyTo(AdsManager& manager, const std::filesystem::path& file);
};

}  // namespace ads
