/*
 * Adds one global callback to the engine's component registry, and that callback registers the
 * publisher components in each registry it is handed.
 */
#include "publisher/register_publisher_components.h"

#include <mutex>

#include "platform/engine/component_registry.h"
#include "publisher/first_in.h"
#include "publisher/zelt_sdk_callback.h"
#include "publisher/zelt_sdk_manager.h"

namespace publisher {

void RegisterPublisherComponents() {
  static std::once_flag once;
  // A repeated call must not add the callback again.
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& registry) {
      registry.Register<FirstIn>();
      registry.Register<ZeltSDKCallback>();
      registry.Register<ZeltSDKManager>();
    });
  });
}

}  // namespace publisher
