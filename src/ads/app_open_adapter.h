#pragma once
// Placed in a scene where app-open ads may show as soon as they load.
#include "platform/engine/component.h"

namespace ads {

class AppOpenAdapter final : public engine::Behaviour {
  GAME_COMPONENT(AppOpenAdapter)
 public:
  /// Turns the AdMob adapter's show-on-load on, except at the very first check of the first
  /// launch.
  void Start() override;
  /// Turns it off again while a manager exists.
  void OnDisable() override;
};

}  // namespace ads
