#pragma once
// Start-up hook of the (unattached) game-analytics service.
#include "platform/engine/component.h"

namespace analytics {

class StartGameAnalytics final : public engine::Behaviour {
  GAME_COMPONENT(StartGameAnalytics)
 public:
  void Start() override {}
};

}  // namespace analytics
