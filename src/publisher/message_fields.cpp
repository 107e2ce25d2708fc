/*
 * Reads integers that may arrive as numbers or as text, and shortens text for the log.
 */
#include "publisher/message_fields.h"

#include <charconv>

#include "platform/device/untrusted_json.h"
#include "platform/log/log.h"

namespace publisher {

std::optional<int> ReadInt32(const nlohmann::json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int out = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, out);
    // No spaces or plus sign are skipped, so " 7" and "+7" fail; the end test rejects "7x", and ec
    // reports values beyond int.
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return out;
  }
  return device::ReadJsonInt32(value);
}

std::string Abbreviate(std::string_view text, std::size_t limit) {
  return game_log::Untrusted(text, limit);
}

}  // namespace publisher
