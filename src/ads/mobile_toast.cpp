/*
 * Passes the text to the toast service of the current device, looked up at each call, and logs it
 * as a warning when there is none.
 */
#include "ads/mobile_toast.h"

#include "platform/device/device_locator.h"
#include "platform/log/log.h"

namespace ads {

void MobileToast::Show(std::string_view message, bool isLong) {
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr || !services->toast) {
    game_log::Warnf("MobileToast: no toast service, not shown: {}", message);
    return;
  }
  services->toast->Show(message, isLong);
}

}  // namespace ads
