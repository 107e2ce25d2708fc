/*
 * Completes the shared set of services with the parts that belong to a real desktop. The shared
 * set has to be built first, because the store prefix and the toast used here come out of it.
 */
#include "platform/device/desktop/desktop_gallery.h"
#include "platform/device/desktop/desktop_share_sheet.h"
#include "platform/device/desktop/desktop_url_opener.h"
#include "platform/device/device_services.h"

namespace device {

DeviceServices MakeDesktopDeviceServices(const DesktopDeviceOptions& options) {
  DeviceServices services = MakeSharedDeviceServices(options);
  // Already filled when the options asked for a scripted online state; that choice must not be
  // overwritten.
  if (!services.reachability)
    services.reachability = std::make_unique<net::DesktopReachability>(net::DesktopReachabilityOptions{
        .offline = options.offline, .routeTable = "/proc/net/route", .interfaceUp = {}});
  services.ping = std::make_unique<net::DesktopPingService>();
  services.urlOpener = std::make_unique<DesktopUrlOpener>(services.app.storePagePrefix);
  services.gallery = std::make_unique<DesktopGallery>(
      DesktopGalleryOptions{.picturesDir = options.picturesDir, .environment = {}});
  // The sheet keeps a reference to the toast, which lives on the heap, so returning `services` by
  // value does not move it.
  services.shareSheet = std::make_unique<DesktopShareSheet>(*services.toast, "xdg-open", options.openWindows);
  return services;
}

}  // namespace device
