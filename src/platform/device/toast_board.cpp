/*
 * Holds toasts with their end times, measured by a clock that can be replaced; Add limits their
 * number and Visible drops the expired ones.
 */
#include <algorithm>
#include <utility>

#include "platform/device/toast.h"

namespace device {

ToastBoard::ToastBoard(ToastClock now) : now_(std::move(now)) {
  if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
}

void ToastBoard::Add(std::string_view message, bool isLong) {
  const auto until = now_() + (isLong ? kLong : kShort);
  std::lock_guard lock(mutex_);
  entries_.push_back({std::string(message), until});
  while (entries_.size() > kMaxShown) entries_.pop_front();
}

std::vector<std::string> ToastBoard::Visible() const {
  const auto now = now_();
  std::lock_guard lock(mutex_);
  // The whole queue is searched because a short toast can end before an older long one. A short
  // toast added at 0 ms is gone at exactly 2000 ms.
  std::erase_if(entries_, [&](const Entry& e) { return e.until <= now; });
  std::vector<std::string> texts;
  texts.reserve(entries_.size());
  for (const Entry& e : entries_) texts.push_back(e.text);
  return texts;
}

}  // namespace device
