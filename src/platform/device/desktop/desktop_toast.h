#pragma once
#include <utility>

#include "platform/device/toast.h"

namespace device {

/// Writes "Toast: <text>" to the log and keeps the text on the board for the window overlay.
class DesktopToast final : public Toast {
 public:
  explicit DesktopToast(ToastClock now = {}) : board_(std::move(now)) {}
  void Show(std::string_view message, bool isLong) override;
  [[nodiscard]] std::vector<std::string> Visible() const override { return board_.Visible(); }

 private:
  ToastBoard board_;
};

}  // namespace device
