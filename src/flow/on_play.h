#pragma once
// A shine that sweeps once across its button each time the button appears (child 0 is the
// shine).
#include "platform/engine/component.h"

namespace flow {

class OnPlay final : public engine::Behaviour {
  GAME_COMPONENT(OnPlay)
 public:
  void OnEnable() override;
};

}  // namespace flow
