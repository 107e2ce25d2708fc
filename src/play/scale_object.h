#pragma once
// Pulses the object 0.1 bigger in x and y than it is and back, without end (tools, unlocked
// buttons).
#include "platform/engine/component.h"

namespace play {

class ScaleObject final : public engine::Behaviour {
  GAME_COMPONENT(ScaleObject)
 public:
  /// Starts the endless back-and-forth once, from the object's state at this moment.
  void Start() override;
};

}  // namespace play
