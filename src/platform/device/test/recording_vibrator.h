#pragma once
#include <mutex>
#include <vector>

#include "platform/device/vibrator.h"

namespace device {

/// Records the length of every vibration asked for, in order (zero and negative ones too).
class RecordingVibrator final : public Vibrator {
 public:
  void Vibrate(int milliseconds) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(milliseconds);
  }
  [[nodiscard]] std::vector<int> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> calls_;
};

}  // namespace device
