#pragma once
// The outside services (reachability, ping, toast, vibrator, the publisher's native side...)
// that game modules reach, kept per world: the app attaches the desktop bundle, the test harness
// its scripted one, and game code asks the current world.
#include "platform/device/device_services.h"
#include "platform/engine/world.h"

namespace device {

class DeviceLocator final : public engine::WorldExtension {
 public:
  explicit DeviceLocator(engine::World& /*world*/) {}

  void Attach(DeviceServices* services) { services_ = services; }
  [[nodiscard]] DeviceServices* services() const { return services_; }

 private:
  DeviceServices* services_ = nullptr;
};

/// Lets game code in `world` reach `services` (not owned: it must outlive the world's use).
void AttachDeviceServices(engine::World& world, DeviceServices* services);
/// The services of the current world; nullptr when no world runs or none were attached
/// (callers log that in their own words and carry on without the service).
[[nodiscard]] DeviceServices* CurrentDeviceServices();

}  // namespace device
