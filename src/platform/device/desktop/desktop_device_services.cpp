#include "platform/device/desktop/desktop_device_info.h"
#include "platform/device/desktop/desktop_gallery.h"
#include "platform/device/desktop/desktop_share_sheet.h"
#include "platform/device/desktop/desktop_toast.h"
#include "platform/device/desktop/desktop_url_opener.h"
#include "platform/device/desktop/desktop_vibrator.h"
#include "platform/device/desktop/no_activity_bridge.h"
#include "platform/device/device_services.h"

namespace device {

DeviceServices MakeDesktopDeviceServices(const DesktopDeviceOptions& options) {
  DeviceServices services;
  const std::filesystem::path config = options.assetsDir / "config";
  services.app = LoadAppIdentity(
      {.configFile = config / "app.json", .dataDir = options.dataDir, .environment = {}, .createFolders = true});
  services.remoteFlags = RemoteConfigFlags::LoadFile(config / "remote_flags.json");
  if (options.online && !options.offline) {
    services.reachability = std::make_unique<net::ScriptedReachability>(
        net::NetworkReachability::ReachableViaLocalAreaNetwork);
  } else {
    services.reachability = std::make_unique<net::DesktopReachability>(net::DesktopReachabilityOptions{
        .offline = options.offline, .routeTable = "/proc/net/route", .interfaceUp = {}});
  }
  services.ping = std::make_unique<net::DesktopPingService>();
  services.toast = std::make_unique<DesktopToast>(options.toastClock);
  services.vibrator = std::make_unique<DesktopVibrator>();
  services.deviceInfo = std::make_unique<DesktopDeviceInfo>();
  services.activity = std::make_unique<NoActivityBridge>();
  services.urlOpener = std::make_unique<DesktopUrlOpener>(services.app.storePagePrefix);
  services.gallery = std::make_unique<DesktopGallery>(
      DesktopGalleryOptions{.picturesDir = options.picturesDir, .environment = {}});
  services.shareSheet = std::make_unique<DesktopShareSheet>(*services.toast, "xdg-open", options.openWindows);
  return services;
}

}  // namespace device
