#pragma once
// Where a finger has to touch to hit an object: screen points in design units (1920x1080,
// origin bottom left), the same space Input::PushPointer* takes.
#include <optional>

#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace app {

/// Screen point of the centre of an object's rectangle: UI objects under a Canvas through the
/// canvas (whose origin is the screen's centre), others through the main camera. None for a
/// world object when the scene has no main camera.
[[nodiscard]] std::optional<engine::Vec2> ScreenPointOf(const engine::GameObject& object);

}  // namespace app
