/*
 * Stores a services pointer in one world's locator and looks it up through the current world,
 * giving null without a locator.
 */
#include "platform/device/device_locator.h"

#include "platform/engine/per_world.h"

namespace device {

void AttachDeviceServices(engine::World& world, DeviceServices* services) {
  world.Extension<DeviceLocator>().Attach(services);
}

DeviceServices* CurrentDeviceServices() {
  const DeviceLocator* locator = engine::CurrentExtensionOrNull<DeviceLocator>();
  return locator != nullptr ? locator->services() : nullptr;
}

}  // namespace device
