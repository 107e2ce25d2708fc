#pragma once
#include "platform/device/vibrator.h"

namespace device {

/// A desktop cannot buzz; the log shows when the phone would have.
class DesktopVibrator final : public Vibrator {
 public:
  void Vibrate(int milliseconds) override;
};

}  // namespace device
