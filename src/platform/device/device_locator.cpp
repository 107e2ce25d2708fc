/*
 * Keeps the services pointer in an extension of the world, so each world can have its own set.
 */
#include "platform/device/device_locator.h"

namespace device {

void AttachDeviceServices(engine::World& world, DeviceServices* services) {
  world.Extension<DeviceLocator>().Attach(services);
}

DeviceServices* CurrentDeviceServices() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? world->Extension<DeviceLocator>().services() : nullptr;
}

}  // namespace device
