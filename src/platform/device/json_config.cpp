#include "platform/device/json_config.h"

#include <limits>
#include <string>

#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace device {
namespace {

// The top object and 32 levels inside it.
constexpr int kMaxDepth = 1 + 32;
constexpr JsonLimits kFileLimits{1 << 20, kMaxDepth};
// Text in hand is already in memory, so only its depth is limited here.
constexpr JsonLimits kTextLimits{std::numeric_limits<std::size_t>::max(), kMaxDepth};

}  // namespace

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what) {
  std::string error;
  std::optional<nlohmann::json> document = ParseUntrustedJsonObject(text, kTextLimits, error);
  if (!document) game_log::Errorf("{}: {}; using built-in values", what, error);
  return document;
}

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file) {
  JsonObjectFile read = ReadUntrustedJsonObjectFile(file, kFileLimits);
  if (!read.object) game_log::Errorf("{}: {}; using built-in values", file.string(), read.error);
  return std::move(read.object);
}

}  // namespace device
