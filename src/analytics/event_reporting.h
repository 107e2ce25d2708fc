#pragma once
// A marker component the scenes carry; it reports nothing itself.
#include "platform/engine/component.h"

namespace analytics {

class EventReporting final : public engine::Behaviour {
  GAME_COMPONENT(EventReporting)
};

}  // namespace analytics
