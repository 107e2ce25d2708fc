#pragma once
// A delete zone of the decoration ("Delete1" to "Delete5"): a pin dragged into it is removed.
#include "platform/engine/component.h"

namespace braid {

class DeleteStickers final : public engine::Behaviour {
  GAME_COMPONENT(DeleteStickers)
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace braid
