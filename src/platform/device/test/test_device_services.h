#pragma once
// The scripted service set of tests, with typed handles to script and read each stand-in.
#include <filesystem>
#include <memory>

#include "platform/device/device_services.h"
#include "platform/device/test/recording_activity_bridge.h"
#include "platform/device/test/recording_gallery.h"
#include "platform/device/test/recording_toast.h"
#include "platform/device/test/recording_url_opener.h"
#include "platform/device/test/recording_vibrator.h"
#include "platform/device/test/scripted_device_info.h"

namespace device {

/// A fresh folder that is removed with everything in it when the owner goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// The handles point into `services` and stay valid while the unique_ptrs there are not
/// replaced (moving the whole struct is fine).
struct TestDeviceServices {
  DeviceServices services;
  net::ScriptedReachability* reachability = nullptr;
  net::ScriptedPingService* ping = nullptr;
  RecordingToast* toast = nullptr;
  RecordingVibrator* vibrator = nullptr;
  ScriptedDeviceInfo* deviceInfo = nullptr;
  RecordingActivityBridge* activity = nullptr;
  RecordingUrlOpener* urlOpener = nullptr;
  RecordingGallery* gallery = nullptr;
  RecordingShareSheet* shareSheet = nullptr;
  /// Holds the app's folders when no data folder was given.
  std::unique_ptr<TempFolder> dataFolder;
};

struct TestDeviceOptions {
  /// The app's folders go here; empty: a temporary folder removed with the services.
  std::filesystem::path dataDir;
  /// Network reachable and pings of 30 ms unless a test says otherwise.
  net::NetworkReachability reachability = net::NetworkReachability::ReachableViaLocalAreaNetwork;
  ToastClock toastClock;
};

/// Built-in identity (no file read), no remote flags, every service scripted or recording.
[[nodiscard]] TestDeviceServices MakeTestDeviceServices(const TestDeviceOptions& options = {});

}  // namespace device
