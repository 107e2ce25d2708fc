/*
 * Logs each toast, then adds it to the board that Visible() reads.
 */
#include "platform/device/desktop/desktop_toast.h"

#include "platform/log/log.h"

namespace device {

void DesktopToast::Show(std::string_view message, bool isLong) {
  game_log::Infof("Toast: {}", message);
  board_.Add(message, isLong);
}

}  // namespace device
