#pragma once
// Bobs a guide arrow a little to the right and back, without end.
#include "platform/engine/component.h"

namespace flow {

class LeftArrowEffect final : public engine::Behaviour {
  GAME_COMPONENT(LeftArrowEffect)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace flow
