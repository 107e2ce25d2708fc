// Outside text made fit for one log line (game_log::Untrusted in log.h).
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/log/log.h"

namespace game_log {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 sequence that starts at `text[at]`, with its code point in
// `codePoint`; 0 when none starts there (a stray continuation byte, an overlong form, a
// surrogate, a cut sequence). A lone byte of 0x80-0xff is what an 8-bit terminal reads as a
// control, so it must never pass as it is.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1f;
    smallest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0f;
    smallest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3f);
  }
  if (codePoint < smallest || codePoint > 0x10ffff) return 0;
  if (codePoint >= 0xd800 && codePoint <= 0xdfff) return 0;
  return length;
}

struct Escape {
  std::array<char, 6> text{};
  std::size_t length = 0;
  [[nodiscard]] std::string_view View() const { return {text.data(), length}; }
};

Escape Byte(unsigned char byte) {
  return Escape{{'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]}, 4};
}

Escape CodePoint(char32_t codePoint) {
  return Escape{{'\\', 'u', kHex[(codePoint >> 12) & 0xf], kHex[(codePoint >> 8) & 0xf],
                 kHex[(codePoint >> 4) & 0xf], kHex[codePoint & 0xf]},
                6};
}

}  // namespace

std::string Untrusted(std::string_view text, std::size_t limit) {
  std::string out;
  out.reserve(std::min(text.size(), limit) + 24);
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t consumed = 1;
    Escape escape;
    std::string_view piece;
    if (byte == '\\') {
      piece = "\\\\";
    } else if (byte == '\n') {
      piece = "\\n";
    } else if (byte == '\r') {
      piece = "\\r";
    } else if (byte == '\t') {
      piece = "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      escape = Byte(byte);
      piece = escape.View();
    } else if (byte < 0x80) {
      piece = text.substr(at, 1);
    } else {
      char32_t codePoint = 0;
      consumed = Utf8Sequence(text, at, codePoint);
      if (consumed == 0) {
        consumed = 1;
        escape = Byte(byte);
        piece = escape.View();
      } else if (codePoint <= 0x9f || codePoint == 0x2028 || codePoint == 0x2029) {
        // C1 controls (U+009B starts a terminal command) and the line and paragraph
        // separators that some log viewers break lines at.
        escape = CodePoint(codePoint);
        piece = escape.View();
      } else {
        piece = text.substr(at, consumed);
      }
    }
    if (out.size() + piece.size() > limit) {
      fmt::format_to(std::back_inserter(out), "... ({} bytes)", text.size());
      return out;
    }
    out.append(piece);
    at += consumed;
  }
  return out;
}

}  // namespace game_log
