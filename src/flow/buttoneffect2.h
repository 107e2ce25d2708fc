#pragma once
// Sways an object slowly between about 2 and -5 degrees, without end.
#include "platform/engine/component.h"

namespace flow {

class buttoneffect2 final : public engine::Behaviour {
  GAME_COMPONENT(buttoneffect2)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace flow
