#pragma once
// Reading JSON that comes from outside the game (settings files, the native side's messages,
// stored remote settings) so that no text can crash us, exhaust the stack or slip a wrong type
// through. Game modules use it as well as device/.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace device {

/// How much outside JSON a caller takes in; each caller sets its own.
struct JsonLimits {
  std::size_t maxBytes = 64 * 1024;
  /// How many objects and arrays may nest, the outermost counting as one. Deeper input is
  /// dropped while parsing: a deep tree would overflow the stack when later copied or printed.
  int maxDepth = 16;
};

/// The parsed value, or absent with `error` saying why (too large, not valid JSON, too deep);
/// `error` is cleared on success.
[[nodiscard]] std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text,
                                                               const JsonLimits& limits,
                                                               std::string& error);

/// The same, and absent too unless the top-level value is an object.
[[nodiscard]] std::optional<nlohmann::json> ParseUntrustedJsonObject(std::string_view text,
                                                                     const JsonLimits& limits,
                                                                     std::string& error);

/// What came of reading a file that should hold one JSON object.
struct JsonObjectFile {
  enum class Status {
    Read,
    Missing,     ///< no such file: many settings files are optional, so the caller picks the level
    Unreadable,  ///< there, but not a regular file or not readable
    TooLarge,
    BadJson,  ///< not valid JSON, nested too deeply or not an object
  };
  Status status = Status::Missing;
  std::optional<nlohmann::json> object;  ///< present exactly when `status` is Read
  std::string error;                     ///< why not, worded to follow "file: " in a log line
};

/// Reads `file` within `limits`. Logs nothing: each caller words its own line and decides how
/// loud a missing file is.
[[nodiscard]] JsonObjectFile ReadUntrustedJsonObjectFile(const std::filesystem::path& file,
                                                         const JsonLimits& limits);

/// A 32-bit integer from an integer number in range; absent for fractions (1.9 is not 1),
/// values out of range (get<int>() of 1e30 is undefined) and anything that is not a number.
[[nodiscard]] std::optional<int> ReadJsonInt32(const nlohmann::json& value);

}  // namespace device
