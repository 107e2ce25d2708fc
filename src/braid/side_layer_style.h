#pragma once
// A marker the fanning side strands of designs 5 and 6 carry in the scene; nothing looks it up.
#include "platform/engine/component.h"

namespace braid {

class SideLayerStyle final : public engine::Behaviour {
  GAME_COMPONENT(SideLayerStyle)
};

}  // namespace braid
