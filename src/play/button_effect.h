#pragma once
// Rocks a button between 5 and -5 degrees, without end.
#include "platform/engine/component.h"

namespace play {

class ButtonEffect final : public engine::Behaviour {
  GAME_COMPONENT(ButtonEffect)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace play
