#pragma once
// The engine's remote-settings flags ("showAds"): typed values by key, read from a JSON object.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace device {

/// Flat key -> bool / int / float / text. A lookup of a missing key gives the default; a key
/// holding another type gives the default and logs the mismatch. Main thread only.
class RemoteConfigFlags {
 public:
  using Value = std::variant<bool, int, float, std::string>;

  RemoteConfigFlags() = default;

  /// Reads data/config/remote_flags.json. A broken file gives no flags (logged); a value that
  /// is not a bool, a 32-bit int, a number or text is skipped (logged).
  [[nodiscard]] static RemoteConfigFlags LoadFile(const std::filesystem::path& file);
  /// The same for text in hand; `source` names it in log lines.
  [[nodiscard]] static RemoteConfigFlags FromJsonText(std::string_view text, std::string_view source);

  [[nodiscard]] bool GetBool(std::string_view key, bool def = false) const;
  [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
  /// Whole numbers read as floats too.
  [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = {}) const;
  [[nodiscard]] bool HasKey(std::string_view key) const;

  /// Tests (and a later remote update) put values in directly.
  void Set(std::string key, Value value);

 private:
  template <class T>
  [[nodiscard]] const T* Find(std::string_view key, const char* wanted) const;

  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace device
