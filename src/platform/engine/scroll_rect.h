#pragma once
#include "platform/engine/component.h"
#include "platform/engine/handles.h"
#include "platform/engine/math.h"

namespace engine {

/// A UI scroll view: dragging moves `content`; after release it glides with `velocity`,
/// slowing by `decelerationRate` per second, and stays within its bounds when clamped.
///
/// Layout convention of our scenes: the content is a child laid out from the view's start, so
/// that content local x = 0 shows its left edge at the view's left edge (content pivot (0, 0.5))
/// and local y = 0 shows its top edge at the view's top (pivot (0.5, 1)). Clamping keeps x in
/// [-(content width - view width), 0] and y in [0, content height - view height], with both
/// widths from the rectangles (rectSize) of the content and of this object. Pointer movement in
/// canvas units moves the content's local position one for one (its parent is not scaled
/// against the canvas).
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
  /// Grabs the content at a canvas point (a glide in progress stops).
  void BeginDrag(Vec2 uiPoint);
  /// Moves the content by the pointer's movement since the last call; called every frame while
  /// held, so holding still lets the measured velocity fall.
  void Drag(Vec2 uiPoint, float deltaTime);
  void EndDrag();
  /// The glide after release (unscaled time: menus scroll while the game is paused).
  void Advance(float unscaledDeltaTime);

 protected:
  [[nodiscard]] const BuiltinStep* FrameStep() const override {
    return &StepOf<ScrollRect, StepClock::Real>;
  }

 private:
  bool dragging_ = false;
  Vec2 lastPoint_{};
  /// Puts the content back inside its bounds; returns which axes had to be held back.
  struct Held {
    bool x = false, y = false;
  };
  Held ClampContent();
};

}  // namespace engine
