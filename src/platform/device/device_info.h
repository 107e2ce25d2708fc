#pragma once
// Facts about the device the game adapts to (the ad layer skips mediation on small phones).
#include <string>

namespace device {

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  DeviceInfo(const DeviceInfo&) = delete;
  DeviceInfo& operator=(const DeviceInfo&) = delete;

  /// The Android API level (Build.VERSION.SDK_INT); 0 where there is no Android.
  [[nodiscard]] virtual int ApiLevel() const = 0;
  /// The installed memory in megabytes; 0 when it cannot be read.
  [[nodiscard]] virtual int SystemMemorySizeMB() const = 0;
  [[nodiscard]] virtual std::string DeviceModel() const = 0;

 protected:
  DeviceInfo() = default;
};

}  // namespace device
