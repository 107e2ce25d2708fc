/*
 * Adds ParentalGate to the global component registry behind a once_flag, so that repeated or
 * concurrent calls register it a single time.
 */
#include "gate/register_gate_components.h"

#include <mutex>

#include "gate/parental_gate.h"
#include "platform/engine/component_registry.h"

namespace gate {

void RegisterGateComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::ComponentRegistry::AddGlobal(
        [](engine::ComponentRegistry& registry) { registry.Register<ParentalGate>(); });
  });
}

}  // namespace gate
