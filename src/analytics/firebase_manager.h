#pragma once
// Start-up hook of the (unattached) analytics service; the ads manager calls Initialize once.
#include "platform/engine/component.h"
#include "platform/engine/world_static.h"

namespace analytics {

class FirebaseManager final : public engine::Behaviour {
  GAME_COMPONENT(FirebaseManager)
 public:
  /// Per world: every run starts with the service not initialised.
  static inline engine::WorldStatic<bool> hasInitialized{false};

  /// Marks the service as not initialised (nothing is attached to initialise).
  static void Initialize();
  static void InitFirebase() {}
};

}  // namespace analytics
