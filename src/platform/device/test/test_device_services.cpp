#include "platform/device/test/test_device_services.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

#include "platform/log/log.h"

namespace device {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::error_code error;
  auto base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  path_ = base / ("game-device-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder of this name may remain from an earlier run; it is emptied
  // first so that the test starts clean.
  std::filesystem::remove_all(path_, error);
  std::filesystem::create_directories(path_, error);
  if (error) game_log::Errorf("TempFolder: cannot create {}: {}", path_.string(), error.message());
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

namespace {

template <class T, class Base, class... A>
T* Install(std::unique_ptr<Base>& slot, A&&... args) {
  // The caller names T and Base follows from the slot. The raw pointer is taken before the move,
  // which leaves `made` null.
  auto made = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = made.get();
  slot = std::move(made);
  return raw;
}

}  // namespace

TestDeviceServices MakeTestDeviceServices(const TestDeviceOptions& options) {
  TestDeviceServices t;
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    t.dataFolder = std::make_unique<TempFolder>();
    dataDir = t.dataFolder->Path();
  }
  DeviceServices& s = t.services;
  // Must come before the URL opener is installed, since that takes its store page prefix from the
  // identity loaded here.
  s.app = LoadAppIdentity({.configFile = {}, .dataDir = dataDir, .environment = {}, .createFolders = true});
  t.reachability = Install<net::ScriptedReachability>(s.reachability, options.reachability);
  t.ping = Install<net::ScriptedPingService>(s.ping);
  t.toast = Install<RecordingToast>(s.toast, options.toastClock);
  t.vibrator = Install<RecordingVibrator>(s.vibrator);
  t.deviceInfo = Install<ScriptedDeviceInfo>(s.deviceInfo);
  t.activity = Install<RecordingActivityBridge>(s.activity);
  t.urlOpener = Install<RecordingUrlOpener>(s.urlOpener, s.app.storePagePrefix);
  t.gallery = Install<RecordingGallery>(s.gallery);
  t.shareSheet = Install<RecordingShareSheet>(s.shareSheet);
  return t;
}

}  // namespace device
