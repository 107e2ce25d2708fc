/*
 * Checks addresses before they are handed to the system. OpenURL tests the length, then the form
 * of the address, and only then calls the virtual Launch that a backend supplies. OpenStorePage
 * checks the id, joins it to the prefix and goes through OpenURL, so the joined address meets the
 * same tests. The two checkers read nothing but their argument, and each refusal by the opener is
 * logged and returns false.
 */
#include "platform/device/url_opener.h"

#include <utility>

#include "platform/log/log.h"

namespace device {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Only `text` is folded to lower case, so `prefix` must be passed in lower case or its capitals
// never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsSafeWebUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength || url.front() == '-') return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;  // spaces, control characters, non-ASCII
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // The authority ends at the first '/', '?' or '#'; with none of them, find_first_of gives npos
  // and substr keeps the whole rest.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Cuts through the last '@', so "user:pw@host:80" becomes "host:80" and the colon in the user
  // part is not taken for the port's.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;  // after the ':' that follows the host, if any
  std::size_t hostEnd = std::string_view::npos;
  if (!authority.empty() && authority.front() == '[') {  // an IPv6 literal keeps its colons
    const auto close = authority.find(']');
    // A `close` of 1 means "[]", brackets with no address in them.
    if (close == std::string_view::npos || close == 1) return false;
    hostEnd = close + 1;
  } else {
    hostEnd = authority.find(':');
  }
  // For "[::1]" `hostEnd` is 5, equal to the size, so there is no port to read; "[::1]x" goes in
  // and is refused for lacking the ':'.
  if (hostEnd != std::string_view::npos && hostEnd < authority.size()) {
    if (authority[hostEnd] != ':') return false;
    port = authority.substr(hostEnd + 1);
    // The five-digit limit also keeps `number` from overflowing in the loop below.
    if (port.empty() || port.size() > 5) return false;
    int number = 0;
    for (const char c : port) {
      if (!IsAsciiDigit(c)) return false;
      number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return false;  // five digits still reach 99999
  }
  // ":80" puts `hostEnd` at 0, which leaves an empty host; npos keeps the whole authority.
  host = authority.substr(0, hostEnd);
  if (host.empty()) return false;
  return true;
}

bool IsValidPackageId(std::string_view id) {
  int words = 0;
  std::size_t start = 0;
  // The `<=` allows one more pass when `start` equals the size, so an empty id or a trailing dot
  // yields an empty word and is refused.
  while (start <= id.size()) {
    const auto dot = id.find('.', start);
    const std::string_view word =
        id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (word.empty() || !IsAsciiLetter(word.front())) return false;
    for (const char c : word)
      if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    ++words;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return words >= 2;
}

UrlOpener::UrlOpener(std::string storePagePrefix) : storePagePrefix_(std::move(storePagePrefix)) {}

bool UrlOpener::OpenURL(std::string_view url) {
  // IsSafeWebUrl has this limit too; testing it first lets the log give the size as the reason.
  if (url.size() > kMaxUrlLength) {
    game_log::Errorf("OpenURL: refused an address of {} bytes (at most {}): \"{}\"", url.size(),
                     kMaxUrlLength, game_log::Untrusted(url));
    return false;
  }
  if (!IsSafeWebUrl(url)) {
    game_log::Errorf("OpenURL: refused \"{}\" (only http/https addresses with a host)",
                     game_log::Untrusted(url));
    return false;
  }
  return Launch(std::string(url));
}

bool UrlOpener::OpenStorePage(std::string_view packageId) {
  if (storePagePrefix_.empty()) {
    game_log::Warnf("OpenStorePage: no store-page address is set; {} not opened",
                    game_log::Untrusted(packageId));
    return false;
  }
  if (!IsValidPackageId(packageId)) {
    game_log::Errorf("OpenStorePage: refused \"{}\" (not a package id)",
                     game_log::Untrusted(packageId));
    return false;
  }
  return OpenURL(storePagePrefix_ + std::string(packageId));
}

}  // namespace device
