/*
 * Checks the two builders of a DeviceServices bundle. The desktop one is made from folders and an
 * offline flag, and its services are inspected through their interfaces. The test one also returns
 * typed handles, and a change made through a handle must show through the matching interface, and
 * the other way round.
 */
#include "platform/device/device_services.h"

#include <gtest/gtest.h>

#include "platform/device/desktop/desktop_device_info.h"
#include "platform/device/desktop/desktop_gallery.h"
#include "platform/device/test/test_device_services.h"
#include "platform/log/log.h"

namespace {

TEST(DesktopDeviceServices, WiresEveryServiceFromTheDataFolder) {
  device::TempFolder dataDir;
  const device::DeviceServices s = device::MakeDesktopDeviceServices(
      {.assetsDir = GAME_SOURCE_DATA_DIR,
       .dataDir = dataDir.Path(),
       .picturesDir = dataDir.Path() / "pictures",
       .offline = true,
       .toastClock = {}});
  ASSERT_TRUE(s.reachability && s.ping && s.toast && s.vibrator && s.deviceInfo && s.activity && s.urlOpener);
  // The offline option decides this answer, whatever network the machine has.
  EXPECT_EQ(s.reachability->Current(), net::NetworkReachability::NotReachable);
  EXPECT_EQ(s.app.identifier, "com.brelmgames.braidsalon");
  EXPECT_EQ(s.app.persistentDataPath, dataDir.Path());
  // A run given its own pictures folder (the demo, the tests) saves its gallery photos there.
  const auto* gallery = dynamic_cast<const device::DesktopGallery*>(s.gallery.get());
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->picturesDir(), dataDir.Path() / "pictures");
  EXPECT_TRUE(std::filesystem::is_directory(s.app.temporaryCachePath));
  EXPECT_EQ(s.deviceInfo->ApiLevel(), 0);
  EXPECT_GT(s.deviceInfo->SystemMemorySizeMB(), 0);
}

TEST(TestDeviceServices, HandlesReachTheInstalledStandInsAndTheFolderGoesAway) {
  std::filesystem::path folder;
  {
    device::TestDeviceServices t = device::MakeTestDeviceServices();
    // The move must keep the handles pointing at the installed services and pass on ownership of
    // the folder, which is still there afterwards.
    device::TestDeviceServices moved = std::move(t);
    folder = moved.services.app.persistentDataPath;
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    moved.reachability->Set(net::NetworkReachability::NotReachable);
    EXPECT_EQ(moved.services.reachability->Current(), net::NetworkReachability::NotReachable);
    moved.services.vibrator->Vibrate(50);
    EXPECT_EQ(moved.vibrator->Calls(), std::vector<int>{50});
    moved.deviceInfo->memoryMB = 1024;
    EXPECT_EQ(moved.services.deviceInfo->SystemMemorySizeMB(), 1024);
    moved.activity->SetAnswer("getIntersFlag", true);
    EXPECT_EQ(moved.services.activity->CallBool("getIntersFlag"), true);
    auto ping = moved.services.ping->Start("127.0.0.1");
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(moved.ping->Targets(), std::vector<std::string>{"127.0.0.1"});
  }
  // The path was copied out because both objects are gone here; their destruction must have
  // removed the folder.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
