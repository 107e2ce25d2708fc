#pragma once
#include <string>

#include "platform/device/device_info.h"

namespace device {

/// Whatever device a test wants to be (a 1 GB phone, API level 30, ...).
class ScriptedDeviceInfo final : public DeviceInfo {
 public:
  int apiLevel = 0;
  int memoryMB = 4096;
  std::string model = "Test Device";

  [[nodiscard]] int ApiLevel() const override { return apiLevel; }
  [[nodiscard]] int SystemMemorySizeMB() const override { return memoryMB; }
  [[nodiscard]] std::string DeviceModel() const override { return model; }
};

}  // namespace device
