#include "platform/device/untrusted_json.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

namespace device {

std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, const JsonLimits& limits,
                                                 std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("{} bytes, over the limit of {}", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  bool tooDeep = false;
  const int maxDepth = limits.maxDepth;
  // `depth` is the number of containers around the one that starts, so the outermost is 0.
  const nlohmann::json::parser_callback_t guard =
      [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
          tooDeep = true;
        }
        // Once too deep keep nothing: the rest of the text parses into a discarded tree.
        return !tooDeep;
      };
  nlohmann::json parsed =
      nlohmann::json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
  // Checked first: a text that goes too deep before it goes wrong was refused for its depth.
  if (tooDeep) {
    error = fmt::format("nested deeper than {} levels", maxDepth);
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  error.clear();
  return parsed;
}

std::optional<nlohmann::json> ParseUntrustedJsonObject(std::string_view text,
                                                       const JsonLimits& limits,
                                                       std::string& error) {
  std::optional<nlohmann::json> parsed = ParseUntrustedJson(text, limits, error);
  if (parsed && !parsed->is_object()) {
    error = fmt::format("a JSON {}, not an object", parsed->type_name());
    return std::nullopt;
  }
  return parsed;
}

JsonObjectFile ReadUntrustedJsonObjectFile(const std::filesystem::path& file,
                                           const JsonLimits& limits) {
  using Status = JsonObjectFile::Status;
  JsonObjectFile out;
  const auto fail = [&out](Status status, std::string error) {
    out.status = status;
    out.error = std::move(error);
    return std::move(out);
  };
  std::error_code ec;
  const std::filesystem::file_status kind = std::filesystem::status(file, ec);
  if (kind.type() == std::filesystem::file_type::not_found)
    return fail(Status::Missing, "no such file");
  if (ec) return fail(Status::Unreadable, "not readable: " + ec.message());
  // A folder, a pipe or a device is never a settings file, and reading a pipe could block.
  if (!std::filesystem::is_regular_file(kind))
    return fail(Status::Unreadable, "not readable: not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail(Status::Unreadable, "not readable: " + ec.message());
  if (size > limits.maxBytes) {
    return fail(Status::TooLarge,
                fmt::format("{} bytes, over the limit of {}", size, limits.maxBytes));
  }
  std::ifstream in(file, std::ios::binary);
  // Read no more than was measured, so a file that grows meanwhile cannot pass the limit.
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (!in) return fail(Status::Unreadable, "not readable: the read failed");
  std::string error;
  out.object = ParseUntrustedJsonObject(text, limits, error);
  if (!out.object) return fail(Status::BadJson, std::move(error));
  out.status = Status::Read;
  return out;
}

std::optional<int> ReadJsonInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(raw);
  }
  if (value.is_number_integer()) {
    const auto raw = value.get<std::int64_t>();
    if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(raw);
  }
  return std::nullopt;
}

}  // namespace device
