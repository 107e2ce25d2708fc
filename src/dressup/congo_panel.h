#pragma once
// The congratulation panel: each showing pays the completion coins and counts one completion
// towards the free girl.
#include "platform/engine/component.h"

namespace dressup {

class CongoPanel final : public engine::Behaviour {
  GAME_COMPONENT(CongoPanel)
 public:
  void OnEnable() override;
};

}  // namespace dressup
