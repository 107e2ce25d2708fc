/*
 * Parses JSON under a size and a depth limit and turns loosely typed values into checked ones.
 * Failure comes back as an empty optional, not an exception, so callers test each result first.
 * The functions share no state.
 */
#include "publisher/untrusted_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>

namespace publisher {

std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, const JsonLimits& limits,
                                                 std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("{} bytes is over the limit of {}", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  bool tooDeep = false;
  const int maxDepth = limits.maxDepth;
  const nlohmann::json::parser_callback_t guard =
      [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t event,
                           nlohmann::json& /*parsed*/) {
        // The root container arrives with depth 0, so with a limit of 16 the depths 0 to 15 pass
        // and a seventeenth level sets the flag.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
          tooDeep = true;
        }
        // Once too deep, keep nothing: the parse finishes on a flat, discarded tree.
        return !tooDeep;
      };
  nlohmann::json parsed =
      nlohmann::json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
  // Tested before is_discarded(), because the guard can discard the root too, which would then be
  // reported as "not JSON".
  if (tooDeep) {
    error = fmt::format("nested deeper than {} levels", maxDepth);
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  return parsed;
}

std::optional<int> ReadInt32(const nlohmann::json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Unsigned goes first because is_number_integer() is true for it as well: 18446744073709551615
  // read as int64_t would turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(raw);
  }
  if (value.is_number_integer()) {
    const auto raw = value.get<std::int64_t>();
    if (raw < kMin || raw > kMax) return std::nullopt;
    return static_cast<int>(raw);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int out = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    // "14x" parses as 14 but stops before last, and "3000000000" sets ec; both are refused.
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

std::string Abbreviate(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  return fmt::format("{}... ({} bytes)", text.substr(0, limit), text.size());
}

}  // namespace publisher
