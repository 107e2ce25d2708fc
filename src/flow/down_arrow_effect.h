#pragma once
// Bobs a guide arrow a little downwards and back, without end.
#include "platform/engine/component.h"

namespace flow {

class DownArrowEffect final : public engine::Behaviour {
  GAME_COMPONENT(DownArrowEffect)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace flow
