#include "platform/engine/fields.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<int> EnumField::ValueOf(std::string_view name) const {
  for (const EnumName& n : names_)
    if (n.name == name) return n.value;
  return std::nullopt;
}

std::string_view EnumField::NameOf(int value) const {
  for (const EnumName& n : names_)
    if (n.value == value) return n.name;
  return {};
}

std::string EnumField::KnownNames() const {
  std::string out;
  for (const EnumName& n : names_) out.append(out.empty() ? "" : ", ").append(n.name);
  return out;
}

}  // namespace engine

namespace engine::detail {

namespace {
// Scene files and native messages pad their arguments now and then ("  3 "); the number itself
// must still be the whole text, so "3x" is refused rather than read as 3.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}
}  // namespace

bool ParseIntArg(std::string_view text, int& out) {
  text = Trim(text);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

bool ParseFloatArg(std::string_view text, float& out) {
  text = Trim(text);
  float value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace engine::detail
