// Any bytes as outside text for a log line (the first byte picks the cut): what comes out holds
// no control character, no C1 control or line separator and no malformed UTF-8; uncut, it
// escapes back to exactly the bytes that went in; cut, it is a prefix of the uncut text that
// stays within the limit, then the marker.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/log/log.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "untrusted_text_fuzz: %s\n", what);
  std::abort();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  Fail("an escape with a digit that is not lower-case hex");
}

void AppendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xe0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
  }
}

// Walks the escaped text once: checks each byte and code point that passed as it is, and undoes
// each escape.
std::string CheckAndUnescape(std::string_view shown) {
  std::string out;
  for (std::size_t i = 0; i < shown.size();) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 0x20 || byte == 0x7f) Fail("a control byte passed");
    if (byte == '\\') {
      if (i + 1 >= shown.size()) Fail("a lone backslash");
      const char kind = shown[i + 1];
      if (kind == '\\' || kind == 'n' || kind == 'r' || kind == 't') {
        out.push_back(kind == '\\' ? '\\' : kind == 'n' ? '\n' : kind == 'r' ? '\r' : '\t');
        i += 2;
      } else if (kind == 'x' && i + 4 <= shown.size()) {
        out.push_back(static_cast<char>(HexDigit(shown[i + 2]) * 16 + HexDigit(shown[i + 3])));
        i += 4;
      } else if (kind == 'u' && i + 6 <= shown.size()) {
        unsigned codePoint = 0;
        for (std::size_t d = 2; d < 6; ++d) codePoint = codePoint * 16 + HexDigit(shown[i + d]);
        AppendUtf8(out, codePoint);
        i += 6;
      } else {
        Fail("an unknown or cut escape");
      }
      continue;
    }
    std::size_t length = 1;
    unsigned codePoint = byte;
    if (byte >= 0x80) {
      length = byte > 0xf4 ? 0 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc2 ? 2 : 0;
      if (length == 0 || i + length > shown.size()) Fail("malformed UTF-8 passed");
      codePoint = byte & (0x7f >> length);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(shown[i + k]);
        if ((next & 0xc0) != 0x80) Fail("malformed UTF-8 passed");
        codePoint = (codePoint << 6) | (next & 0x3f);
      }
      const unsigned smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      if (codePoint < smallest || codePoint > 0x10ffff ||
          (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        Fail("malformed UTF-8 passed");
      }
      if (codePoint <= 0x9f || codePoint == 0x2028 || codePoint == 0x2029) {
        Fail("a C1 control or line separator passed");
      }
    }
    out.append(shown.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t limit = std::size_t{data[0]} * 4;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string whole = game_log::Untrusted(text, std::numeric_limits<std::size_t>::max());
  if (CheckAndUnescape(whole) != text) Fail("the escaped text does not read back as the input");

  const std::string cut = game_log::Untrusted(text, limit);
  if (whole.size() <= limit) {
    if (cut != whole) Fail("a text within the limit was cut");
    return 0;
  }
  const std::string marker = "... (" + std::to_string(text.size()) + " bytes)";
  if (cut.size() < marker.size() || cut.compare(cut.size() - marker.size(), marker.size(), marker) != 0) {
    Fail("a cut text lacks its marker");
  }
  const std::string kept = cut.substr(0, cut.size() - marker.size());
  if (kept.size() > limit) Fail("the kept part is over the limit");
  if (whole.compare(0, kept.size(), kept) != 0) Fail("the kept part is not a prefix of the whole");
  (void)CheckAndUnescape(kept);  // the cut never splits an escape or a letter
  return 0;
}
