/*
 * Keeps the device services pointer in the world's GameServices extension; with no current world,
 * the lookup gives null.
 */
#include "core/game_services.h"

namespace core {

void AttachDeviceServices(engine::World& world, device::DeviceServices* services) {
  world.Extension<GameServices>().Attach(services);
}

device::DeviceServices* CurrentDeviceServices() {
  engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr ? world->Extension<GameServices>().services() : nullptr;
}

}  // namespace core
