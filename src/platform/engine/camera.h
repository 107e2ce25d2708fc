#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

/// An orthographic camera. Screen points are design units (0..1920 x 0..1080, origin bottom
/// left); the camera shows `orthographicSize` world units above and below its position.
class Camera final : public Component {
  GAME_COMPONENT(Camera)
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor = {0.2f, 0.2f, 0.3f, 1};
  static constexpr float kDesignWidth = 1920.0f;
  static constexpr float kDesignHeight = 1080.0f;

  /// World point at depth 0 under a screen point.
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screen) const;
  [[nodiscard]] Vec2 WorldToScreenPoint(Vec3 world) const;
  /// The object tagged "MainCamera" that is active, or nullptr.
  [[nodiscard]] static Camera* main(World& world);
  void VisitFields(FieldVisitor& v) override;
};

/// Root of a UI tree: its children are laid out in design units with (0,0) at the screen's
/// centre, drawn after the world in hierarchy order. A canvas inside another is a layer of its
/// own: drawn and hit by its sorting order, laid out in the units of the outermost canvas.
class Canvas final : public Component {
  GAME_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;
  /// The outermost object with a switched-on canvas among `object` and its parents, whose
  /// space the UI units under it count in; nullptr outside every canvas.
  [[nodiscard]] static const GameObject* SpaceOf(const GameObject& object);
  /// Converts a screen point (design units, origin bottom left) to canvas units.
  [[nodiscard]] static Vec2 ScreenToCanvas(Vec2 screen) {
    return {screen.x - Camera::kDesignWidth / 2, screen.y - Camera::kDesignHeight / 2};
  }
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnBuiltinEnable() override;
  void OnBuiltinDisable() override;
};

}  // namespace engine
