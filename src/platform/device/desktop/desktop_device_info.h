#pragma once
#include "platform/device/device_info.h"

namespace device {

/// No Android (API level 0), the machine's real memory, and the machine's model name.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  DesktopDeviceInfo();
  [[nodiscard]] int ApiLevel() const override { return 0; }
  [[nodiscard]] int SystemMemorySizeMB() const override { return memoryMB_; }
  [[nodiscard]] std::string DeviceModel() const override { return model_; }

 private:
  int memoryMB_;
  std::string model_;
};

}  // namespace device
