#pragma once
// Every outside service the game reaches, in one bundle: the app wires the desktop set, the
// test harness the scripted set, each in one line.
#include <filesystem>
#include <memory>

#include "platform/device/activity_bridge.h"
#include "platform/device/app_identity.h"
#include "platform/device/device_info.h"
#include "platform/device/gallery.h"
#include "platform/device/remote_config_flags.h"
#include "platform/device/share_sheet.h"
#include "platform/device/toast.h"
#include "platform/device/url_opener.h"
#include "platform/device/vibrator.h"
#include "platform/net/ping.h"
#include "platform/net/reachability.h"

namespace device {

/// Owns the services; none of the pointers is null.
struct DeviceServices {
  std::unique_ptr<net::Reachability> reachability;
  std::unique_ptr<net::PingService> ping;
  std::unique_ptr<Toast> toast;
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<DeviceInfo> deviceInfo;
  /// Fails every call until the app puts the publisher's native side here.
  std::unique_ptr<ActivityBridge> activity;
  std::unique_ptr<UrlOpener> urlOpener;
  /// The photo gallery (with its storage permission) and the share sheet.
  std::unique_ptr<Gallery> gallery;
  std::unique_ptr<ShareSheet> shareSheet;
  AppIdentity app;
  RemoteConfigFlags remoteFlags;
};

struct DesktopDeviceOptions {
  /// The game's data/ folder: app.json and remote_flags.json are read from its config/.
  std::filesystem::path assetsDir;
  /// `--data-dir`: where the app keeps its own files; empty: the XDG data home.
  std::filesystem::path dataDir;
  /// `--pictures-dir`: the gallery's folder; empty: the user's pictures folder.
  std::filesystem::path picturesDir;
  /// `--offline`: the game sees no network.
  bool offline = false;
  /// `--online`: the game sees a local network whatever the machine has (headless runs and the
  /// demo, which must not stop behind the no-internet panel on a machine without a route).
  bool online = false;
  /// The clock toasts expire by; empty: steady_clock (headless runs pass the simulated one).
  ToastClock toastClock;
  /// False for headless runs: the share sheet says where the picture is but opens no window.
  bool openWindows = true;
};

[[nodiscard]] DeviceServices MakeDesktopDeviceServices(const DesktopDeviceOptions& options);

/// What the desktop's services and the browser's share: the app's identity and remote flags
/// from the data folder, the toast, vibrator, device-info and activity stand-ins, and with
/// `online` a network that is always there. Each backend adds the rest (its reachability when
/// none is set, ping, links out, gallery, share sheet).
[[nodiscard]] DeviceServices MakeSharedDeviceServices(const DesktopDeviceOptions& options);

}  // namespace device
