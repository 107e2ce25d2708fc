#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/toast.h"

namespace device {

struct ShownToast {
  std::string text;
  bool isLong;
  bool operator==(const ShownToast&) const = default;
};

/// Keeps every toast shown, in order, besides the board the overlay reads; also logs
/// "Toast: <text>" like the desktop, so log-reading tests see the same lines.
class RecordingToast final : public Toast {
 public:
  explicit RecordingToast(ToastClock now = {}) : board_(std::move(now)) {}
  void Show(std::string_view message, bool isLong) override;
  [[nodiscard]] std::vector<std::string> Visible() const override { return board_.Visible(); }

  [[nodiscard]] std::vector<ShownToast> Shown() const;
  void Clear();

 private:
  ToastBoard board_;
  mutable std::mutex mutex_;
  std::vector<ShownToast> shown_;
};

}  // namespace device
