#pragma once
// Where a finger has to touch to hit an object: screen points in design units (1920x1080,
// origin bottom left), the same space Input::PushPointer* takes.
#include <optional>

#include "platform/engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace autoplay {

/// Screen point of the centre of an object's rectangle: UI objects under a Canvas through the
/// canvas (whose origin is the screen's centre), others through the main camera. None for a
/// world object when the scene has no main camera.
[[nodiscard]] std::optional<engine::Vec2> ScreenPointOf(const engine::GameObject& object);

/// Screen point of a world point (depth 0) through the scene's main camera; none without one.
[[nodiscard]] std::optional<engine::Vec2> ScreenPointOfWorld(engine::World& world,
                                                             engine::Vec2 worldPoint);

/// Whether a screen point lies on the screen (edges included).
[[nodiscard]] bool OnScreen(engine::Vec2 screen);

}  // namespace autoplay
