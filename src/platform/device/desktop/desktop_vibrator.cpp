/*
 * Turns vibration requests into debug log lines; zero or negative lengths get a warning instead.
 */
#include "platform/device/desktop/desktop_vibrator.h"

#include "platform/log/log.h"

namespace device {

void DesktopVibrator::Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    game_log::Warnf("Vibrate: {} ms is no vibration; ignored", milliseconds);
    return;
  }
  game_log::Debugf("Vibrate: {} ms", milliseconds);
}

}  // namespace device
