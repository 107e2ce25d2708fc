#pragma once
// Reading JSON that comes from outside the game (the native side's messages, the stand-in's
// settings file) without letting it crash or mislead us. Used inside publisher/ only.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace publisher {

struct JsonLimits {
  std::size_t maxBytes = 64 * 1024;
  /// Objects and arrays nested deeper than this are refused (a deep tree overflows the stack
  /// when it is later copied or printed).
  int maxDepth = 16;
};

/// The parsed value, or absent with `error` saying why (too big, too deep, not JSON).
[[nodiscard]] std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text,
                                                               const JsonLimits& limits,
                                                               std::string& error);

/// A 32-bit integer from an integer number, or from text that is exactly a decimal integer
/// ("14", "-3"); absent for fractions, out-of-range values and anything else.
[[nodiscard]] std::optional<int> ReadInt32(const nlohmann::json& value);

/// `text` cut to `limit` characters with a marker, so a huge message cannot flood the log.
[[nodiscard]] std::string Abbreviate(std::string_view text, std::size_t limit = 256);

}  // namespace publisher
