#pragma once
// The three link buttons of the menus: the privacy policy, the game's own store page and the
// maker's developer page. The addresses are settings (data/config/links.json), empty in the
// shipped file, so a build opens nothing until someone fills them in.
#include <filesystem>
#include <string>
#include <string_view>

namespace flow {

struct LinkSettings {
  std::string privacyPolicyUrl;
  /// Empty: the store page of this app's own package id behind the app's store-page prefix.
  std::string storePageUrl;
  std::string developerPageUrl;

  /// The settings file beside the other settings: <data>/config/links.json.
  static constexpr const char* kFileName = "links.json";

  /// Reads `file`. A missing file, broken text or a key of the wrong type keeps the empty
  /// value of that link and logs why; never fails.
  [[nodiscard]] static LinkSettings Load(const std::filesystem::path& file);
  /// The file of the current world's data folder; empty links when no world runs.
  [[nodiscard]] static LinkSettings LoadForCurrentWorld();

  /// Opens `url` in the system browser through the device's URL opener, which takes http and
  /// https addresses only. An empty address, or a game without device services, logs and
  /// opens nothing. `what` names the link in the log. In families mode the parental gate comes
  /// first and the link opens only once it is passed. True when something was opened now.
  static bool Open(std::string_view url, std::string_view what);
  /// Opens storePageUrl, or the store page of this app when that is empty.
  bool OpenStorePage() const;
};

}  // namespace flow
