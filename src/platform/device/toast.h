#pragma once
// Short messages the game flashes at the player ("Sorry, No Internet Connection!").
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace device {

/// Shows a toast; callable from any thread (ad callbacks show them too).
class Toast {
 public:
  virtual ~Toast() = default;
  Toast(const Toast&) = delete;
  Toast& operator=(const Toast&) = delete;

  /// Shows `message` for the phone's long (3.5 s) or short (2 s) toast time.
  virtual void Show(std::string_view message, bool isLong) = 0;
  /// Texts on screen now, oldest first: the frontend draws them as an overlay each frame.
  [[nodiscard]] virtual std::vector<std::string> Visible() const = 0;

 protected:
  Toast() = default;
};

using ToastClock = std::function<std::chrono::steady_clock::time_point()>;

/// The toasts on screen with their expiry; thread-safe. Keeps at most `kMaxShown`, dropping the
/// oldest, so a burst of failures cannot cover the screen.
class ToastBoard {
 public:
  static constexpr std::size_t kMaxShown = 4;
  static constexpr std::chrono::milliseconds kLong{3500};
  static constexpr std::chrono::milliseconds kShort{2000};

  /// Empty `now`: steady_clock.
  explicit ToastBoard(ToastClock now = {});
  void Add(std::string_view message, bool isLong);
  [[nodiscard]] std::vector<std::string> Visible() const;

 private:
  struct Entry {
    std::string text;
    std::chrono::steady_clock::time_point until;
  };
  ToastClock now_;
  mutable std::mutex mutex_;
  mutable std::deque<Entry> entries_;
};

}  // namespace device
