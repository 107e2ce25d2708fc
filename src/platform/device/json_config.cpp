#include "platform/device/json_config.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/log.h"

namespace device {
namespace {

constexpr int kMaxDepth = 32;
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

}  // namespace

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string_view what) {
  bool tooDeep = false;
  // Deep values are dropped while parsing: a deep document would blow the stack when copied.
  const nlohmann::json::parser_callback_t limitDepth = [&](int depth, nlohmann::json::parse_event_t event,
                                                           nlohmann::json&) {
    if (depth > kMaxDepth &&
        (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start)) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), limitDepth, false);
  if (document.is_discarded()) {
    game_log::Errorf("{}: not valid JSON; using built-in values", what);
    return std::nullopt;
  }
  if (tooDeep) {
    game_log::Errorf("{}: nested deeper than {} levels; using built-in values", what, kMaxDepth);
    return std::nullopt;
  }
  if (!document.is_object()) {
    game_log::Errorf("{}: expected a JSON object, found {}; using built-in values", what, document.type_name());
    return std::nullopt;
  }
  return document;
}

std::optional<nlohmann::json> ReadJsonObjectFile(const std::filesystem::path& file) {
  const std::string what = file.string();
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) {
    game_log::Errorf("{}: cannot read ({}); using built-in values", what, error.message());
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    game_log::Errorf("{}: {} bytes is too large for a settings file; using built-in values", what, size);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    game_log::Errorf("{}: read failed; using built-in values", what);
    return std::nullopt;
  }
  return ParseJsonObject(text.str(), what);
}

}  // namespace device
