/*
 * Registers GameSetting with the global component registry; the once flag turns every later call
 * into a no-op.
 */
#include "core/register_core_components.h"

#include <mutex>

#include "core/game_setting.h"
#include "platform/engine/component_registry.h"

namespace core {

void RegisterCoreComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal(
        [](engine::ComponentRegistry& registry) { registry.Register<GameSetting>(); });
  });
}

}  // namespace core
