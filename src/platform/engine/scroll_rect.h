#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handles.h"
#include "platform/engine/math.h"

namespace engine {

/// A UI scroll view: dragging moves `content`; after release it glides with `velocity`,
/// slowing by `decelerationRate` per second, and stays within its bounds when clamped.
class ScrollRect final : public Component {
  GAME_COMPONENT(ScrollRect)
 public:
  ObjectRef content;
  bool horizontal = true;
  bool vertical = false;
  bool inertia = true;
  float decelerationRate = 0.135f;
  bool clamped = true;
  /// Content units per second, set while dragging and decaying after release.
  Vec2 velocity{};
  [[nodiscard]] bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  void VisitFields(FieldVisitor& v) override;

  // Driven by the pointer router and the frame loop.
  void BeginDrag(Vec2 uiPoint);
  void Drag(Vec2 uiPoint, float deltaTime);
  void EndDrag();
  void Advance(float unscaledDeltaTime);

 private:
  bool dragging_ = false;
  Vec2 lastPoint_{};
  void ClampContent();
};

}  // namespace engine
