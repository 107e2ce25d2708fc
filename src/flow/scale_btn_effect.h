#pragma once
// Springs a button to 1.1 times its size and back, without end.
#include "platform/engine/component.h"

namespace flow {

class ScaleBtnEffect final : public engine::Behaviour {
  GAME_COMPONENT(ScaleBtnEffect)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace flow
