/*
 * Logs each toast, then adds it to the board, where it expires, and to a history that keeps it
 * until Clear.
 */
#include "platform/device/test/recording_toast.h"

#include "platform/log/log.h"

namespace device {

void RecordingToast::Show(std::string_view message, bool isLong) {
  game_log::Infof("Toast: {}", message);
  board_.Add(message, isLong);
  std::lock_guard lock(mutex_);
  shown_.push_back({std::string(message), isLong});
}

std::vector<ShownToast> RecordingToast::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void RecordingToast::Clear() {
  std::lock_guard lock(mutex_);
  shown_.clear();
}

}  // namespace device
