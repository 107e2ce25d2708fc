#pragma once
// A world with the scripted device services and one GeneralScript, its local time fixed at
// 5 March 2024, 09:07:04, so picture names are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/game_manager.h"
#include "photo/general_script.h"
#include "platform/device/device_locator.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/render/screen_capture.h"
#include "platform/testing/test_world.h"
#include "support/file_size_limit.h"
#include "support/picture_screen.h"

namespace photo_test {

inline std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

/// A picture whose bytes do not compress (so its PNG is as big as a real screen's).
inline render::RgbaImage Noise(int w, int h) {
  render::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  uint32_t x = 12345;
  for (auto& b : img.pixels) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return img;
}

inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

/// A full disk for this process while the guard lives.
using FileSizeLimit = test_support::FileSizeLimit;

class PhotoTest : public ::testing::Test {
 protected:
  PhotoTest() {
    device::AttachDeviceServices(tw.world(), &dev.services);
    photo::GeneralScript::localTime = [] { return At(2024, 3, 5, 9, 7, 4); };
    general = &tw.MakeObject("GeneralScript").AddComponent<photo::GeneralScript>();
    tw.Tick();
  }

  /// Ticks until the capture under way has been written (or ten seconds have passed).
  void WaitForPicture() {
    tw.Tick(2);
    for (int i = 0; i < 10000 && general->Busy(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      tw.Tick();
    }
    tw.Tick();
  }
  [[nodiscard]] std::filesystem::path ShareFolder() const { return dev.services.app.persistentDataPath / "Plumwick"; }

  device::TestDeviceServices dev = device::MakeTestDeviceServices();
  testing_support::TestWorld tw;
  std::unique_ptr<test_support::PictureScreen> screen = std::make_unique<test_support::PictureScreen>(tw.world(), Noise(64, 36));
  photo::GeneralScript* general = nullptr;
};

}  // namespace photo_test
