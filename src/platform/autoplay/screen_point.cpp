/*
 * Works out the design-unit point at which a finger should touch an object or a world point.
 * Objects under a canvas are measured within that canvas and need no camera, while the rest go
 * through the main camera and may have no answer. The canvas branch does not clamp its result, so
 * OnScreen is a separate check.
 */
#include "platform/autoplay/screen_point.h"

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace autoplay {

std::optional<engine::Vec2> ScreenPointOf(const engine::GameObject& object) {
  const engine::Transform& t = object.transform();
  if (const engine::GameObject* canvas = engine::Canvas::SpaceOf(object)) {
    // The position is the pivot; a finger aims at the middle of what it sees.
    const engine::Vec3 centreLocal{(0.5f - t.pivot.x) * t.rectSize.x,
                                   (0.5f - t.pivot.y) * t.rectSize.y, 0};
    const engine::Vec3 onCanvas =
        canvas->transform().InverseTransformPoint(t.TransformPoint(centreLocal));
    // Canvas coordinates count from the middle, so half the design size moves them to the corner:
    // (0, 0) becomes (960, 540).
    return engine::Vec2{onCanvas.x + engine::Camera::kDesignWidth / 2,
                        onCanvas.y + engine::Camera::kDesignHeight / 2};
  }
  return ScreenPointOfWorld(object.world(), t.position().xy());
}

std::optional<engine::Vec2> ScreenPointOfWorld(engine::World& world, engine::Vec2 worldPoint) {
  if (const engine::Camera* camera = engine::Camera::main(world))
    return camera->WorldToScreenPoint(worldPoint);
  return std::nullopt;
}

bool OnScreen(engine::Vec2 screen) {
  return screen.x >= 0 && screen.y >= 0 && screen.x <= engine::Camera::kDesignWidth &&
         screen.y <= engine::Camera::kDesignHeight;
}

}  // namespace autoplay
