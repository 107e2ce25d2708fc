#pragma once
// Who the app is (name, package id, version) and where it keeps its files.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace device {

struct AppIdentity {
  std::string productName = "Braid Salon Spa";
  /// The package id; always matches the package-id form (see IsValidPackageId).
  std::string identifier = "com.brelmgames.braidsalon";
  std::string version = "1.0";
  /// Store-page address that a package id is appended to; empty: store links stay closed.
  std::string storePagePrefix;
  /// The stores' rules for children's games: no ads at launch or mid-play, child-directed ad
  /// requests, no identifiers, a grown-up's gate before any way out of the game. Read once at
  /// start ("familiesMode"); a value that is not true or false counts as true.
  bool familiesMode = false;
  /// The app's private folder for files that must survive restarts (caches of downloads too).
  std::filesystem::path persistentDataPath;
  /// A folder the app may lose between runs.
  std::filesystem::path temporaryCachePath;
};

struct AppIdentityOptions {
  /// The identity file (data/config/app.json); empty: built-in values only.
  std::filesystem::path configFile;
  /// The app's `--data-dir`: the persistent folder itself (the cache goes into its "cache").
  std::filesystem::path dataDir;
  /// Environment lookup (XDG_DATA_HOME, XDG_CACHE_HOME, HOME); empty: the process environment.
  std::function<std::optional<std::string>(const char* name)> environment;
  /// Makes both folders exist (a failure is logged; the paths are still filled).
  bool createFolders = true;
};

/// Reads the identity file over the built-in values: a missing or broken file, or a field of
/// the wrong type or form, keeps the built-in value and logs why. Never fails.
[[nodiscard]] AppIdentity LoadAppIdentity(const AppIdentityOptions& options);

/// Whether the current world runs in families mode (false with no services attached).
[[nodiscard]] bool FamiliesModeOn();

}  // namespace device
