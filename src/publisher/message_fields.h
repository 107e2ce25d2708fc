#pragma once
// The publisher's own readings of the native side's loose values; the JSON itself is parsed by
// platform/device/untrusted_json.h. Used inside publisher/ only.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace publisher {

/// A 32-bit integer from an integer number, or from text that is exactly a decimal integer
/// ("14", "-3"): the native side sends both. Absent for fractions, out-of-range values and
/// anything else.
[[nodiscard]] std::optional<int> ReadInt32(const nlohmann::json& value);

/// `text` escaped and cut for a log line (game_log::Untrusted), so a message can neither forge
/// a line nor flood the log.
[[nodiscard]] std::string Abbreviate(std::string_view text, std::size_t limit = 256);

}  // namespace publisher
