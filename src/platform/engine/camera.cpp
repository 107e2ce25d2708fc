/*
 * Maps points between the design-unit screen and the world, and finds the main camera and the
 * canvas whose units an object uses. Both conversions read the camera's position and
 * orthographicSize at each call, so they follow a moving or zooming camera. Canvases report to
 * their world's pointer router as they switch on and off.
 */
#include "platform/engine/camera.h"

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_router.h"
#include "platform/engine/world.h"

namespace engine {

namespace {
constexpr float kAspect = Camera::kDesignWidth / Camera::kDesignHeight;  // the 16:9 design frame
}

// Screen 0..1920 becomes -1..1, then is scaled by the half width: with size 5 and the camera at x
// 0, screen x 1920 gives 5 * 16/9, about 8.89.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec3 at = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = halfHeight * kAspect;
  return {at.x + (screen.x / kDesignWidth * 2 - 1) * halfWidth,
          at.y + (screen.y / kDesignHeight * 2 - 1) * halfHeight, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 at = transform().position();
  const float halfHeight = orthographicSize;
  const float halfWidth = halfHeight * kAspect;
  // A zero size would divide by zero below, so every point maps to the screen's centre.
  if (halfHeight == 0) return {kDesignWidth / 2, kDesignHeight / 2};
  return {((world.x - at.x) / halfWidth + 1) * 0.5f * kDesignWidth,
          ((world.y - at.y) / halfHeight + 1) * 0.5f * kDesignHeight};
}

Camera* Camera::main(World& world) {
  // Asked several times a frame (every drag, the pointer, the drawing): the walk stops at the
  // first camera, which scenes keep among the first objects.
  const GameObject* o = world.FindFirstObject(
      [](const GameObject& x) { return x.tag == "MainCamera" && x.GetEnabledComponent<Camera>(); });
  return o ? o->GetEnabledComponent<Camera>() : nullptr;
}

void Camera::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, orthographicSize);
  GAME_FIELD(v, backgroundColor);
}

// The walk goes on to the root and overwrites `space` at each enabled canvas, so the outermost one
// wins; stopping at the first would return a nested canvas.
const GameObject* Canvas::SpaceOf(const GameObject& object) {
  const GameObject* space = nullptr;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (t->gameObject().GetEnabledComponent<Canvas>() != nullptr) space = &t->gameObject();
  return space;
}

void Canvas::VisitFields(FieldVisitor& v) { GAME_FIELD(v, sortingOrder); }

void Canvas::OnBuiltinEnable() { world().pointer().CanvasOn(*this); }
void Canvas::OnBuiltinDisable() { world().pointer().CanvasOff(*this); }

}  // namespace engine
