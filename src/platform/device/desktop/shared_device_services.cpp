/*
 * Builds the services that need no real desktop window or network, reading the identity and the
 * remote flags from the "config" folder under the assets. The members it leaves unset are for the
 * caller to fill.
 */
#include "platform/device/desktop/desktop_device_info.h"
#include "platform/device/desktop/desktop_toast.h"
#include "platform/device/desktop/desktop_vibrator.h"
#include "platform/device/desktop/no_activity_bridge.h"
#include "platform/device/device_services.h"

namespace device {

DeviceServices MakeSharedDeviceServices(const DesktopDeviceOptions& options) {
  DeviceServices services;
  const std::filesystem::path config = options.assetsDir / "config";
  services.app = LoadAppIdentity(
      {.configFile = config / "app.json", .dataDir = options.dataDir, .environment = {}, .createFolders = true});
  services.remoteFlags = RemoteConfigFlags::LoadFile(config / "remote_flags.json");
  // `offline` wins over `online`. Without a scripted state the member stays empty, which
  // MakeDesktopDeviceServices takes as its cue to install the real check.
  if (options.online && !options.offline)
    services.reachability = std::make_unique<net::ScriptedReachability>(
        net::NetworkReachability::ReachableViaLocalAreaNetwork);
  services.toast = std::make_unique<DesktopToast>(options.toastClock);
  services.vibrator = std::make_unique<DesktopVibrator>();
  services.deviceInfo = std::make_unique<DesktopDeviceInfo>();
  services.activity = std::make_unique<NoActivityBridge>();
  return services;
}

}  // namespace device
