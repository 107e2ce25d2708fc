#pragma once
// The band target of designs 4 and 8 (an object named "BandCol"): when the dragged band reaches
// it the band is tied on the hair, and the brush comes back for the next side.
#include "platform/engine/component.h"

namespace braid {

class BandColl final : public engine::Behaviour {
  GAME_COMPONENT(BandColl)
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace braid
