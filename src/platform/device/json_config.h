#pragma once
// Reading our small JSON settings files, with the device's limits and log lines. Used inside
// device/ only; the general reader is untrusted_json.h.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace device {

/// The top-level object of `text`, or absent (logged with `what`) for text that is not JSON, is
/// not an object, or nests deeper than a settings file ever does.
[[nodiscard]] std::optional<nlohmann::json> ParseJsonObject(std::string_view text,
                                                            std::string_view what);

/// The same for a file; a missing, unreadable or oversized file is absent too (logged).
[[nodiscard]] std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file);

}  // namespace device
