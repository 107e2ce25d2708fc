#pragma once
// Start-up hook of the (unattached) analytics service; the ads manager calls Initialize once.
#include "platform/engine/component.h"

namespace analytics {

class FirebaseManager final : public engine::Behaviour {
  GAME_COMPONENT(FirebaseManager)
 public:
  static inline bool hasInitialized = false;

  /// Marks the service as not initialised (nothing is attached to initialise).
  static void Initialize();
  static void InitFirebase() {}
};

}  // namespace analytics
