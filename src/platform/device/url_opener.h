#pragma once
// Opening web pages and store pages outside the game (privacy policy, more apps, rate us).
#include <cstddef>
#include <string>
#include <string_view>

namespace device {

/// The longest address the game hands to the system. Real page and store links are a few
/// hundred bytes; a longer one comes from a broken or hostile setting, and a launcher's
/// argument is no place for megabytes.
inline constexpr std::size_t kMaxUrlLength = 8 * 1024;

/// True for an http or https address with a host, made of printable ASCII with no spaces, not
/// starting with '-' (so a launcher cannot read it as an option), and at most kMaxUrlLength
/// bytes long.
[[nodiscard]] bool IsSafeWebUrl(std::string_view url);
/// True for a package id such as "com.maker.app": dot-separated words of letters, digits and
/// '_', each starting with a letter, at least two words.
[[nodiscard]] bool IsValidPackageId(std::string_view id);

/// Checks every address before it leaves the game; the backends only launch.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  /// Opens `url` when IsSafeWebUrl; otherwise logs it and opens nothing. False when nothing
  /// was opened.
  bool OpenURL(std::string_view url);
  /// Opens the store page of `packageId`: the store-page prefix plus the id. Refused (logged)
  /// when no prefix is set or the id is not a package id.
  bool OpenStorePage(std::string_view packageId);
  /// Whether store pages can open at all (a store-page prefix is set).
  [[nodiscard]] bool opensStorePages() const { return !storePagePrefix_.empty(); }

 protected:
  /// `storePagePrefix` comes from the app identity; empty keeps store links closed.
  explicit UrlOpener(std::string storePagePrefix);
  /// Hands a checked address to the system; false when that failed (logged by the backend).
  virtual bool Launch(const std::string& url) = 0;

 private:
  std::string storePagePrefix_;
};

}  // namespace device
