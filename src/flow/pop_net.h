#pragma once
// A pop-up that holds the game while it is open (the no-connection notice): silence and a
// stopped game clock; closing it gives both back.
#include "platform/engine/component.h"

namespace flow {

class popNet final : public engine::Behaviour {
  GAME_COMPONENT(popNet)
 public:
  /// Master volume 0 and time scale 0: game-time tweens, waits and delayed calls stop, real-time
  /// waits go on.
  void OnEnable() override;
  /// Time scale 1 and master volume 1, whatever the menu's sound button says.
  void OnDisable() override;
};

}  // namespace flow
