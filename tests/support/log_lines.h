#pragma once
// Checks on captured log lines shared by the test executables.
#include <optional>
#include <string>
#include <vector>

namespace test_support {

/// The first line that holds a byte a terminal obeys (a C0 control or DEL), if any: outside text
/// must reach the log escaped, one line per line written.
[[nodiscard]] inline std::optional<std::string> LineWithControlBytes(
    const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f) return line;
    }
  }
  return std::nullopt;
}

}  // namespace test_support
