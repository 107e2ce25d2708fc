#pragma once
// The launch-scenario switch: a first launch stores scenario 0.
#include "platform/engine/component.h"

namespace ads {

class ABTestingScript final : public engine::Behaviour {
  GAME_COMPONENT(ABTestingScript)
 public:
  void Start() override;
};

}  // namespace ads
