/*
 * Moves the content with the pointer and lets it glide after release. BeginDrag must come first,
 * since Drag ignores calls without it; Drag shifts the content and derives a velocity from the
 * distance really covered. Once EndDrag clears the dragging flag, Advance decays that velocity and
 * applies it. Both movers finish in ClampContent, which pulls the content back inside its bounds.
 */
#include "platform/engine/scroll_rect.h"

#include <cmath>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
// Below this speed (content units per second) a glide is over.
constexpr float kRestSpeed = 1.0f;
}  // namespace

void ScrollRect::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  GAME_FIELD(v, content);
  GAME_FIELD(v, horizontal);
  GAME_FIELD(v, vertical);
  GAME_FIELD(v, inertia);
  GAME_FIELD(v, decelerationRate);
  GAME_FIELD(v, clamped);
}

void ScrollRect::BeginDrag(Vec2 uiPoint) {
  dragging_ = true;
  lastPoint_ = uiPoint;
  velocity = {};
}

void ScrollRect::Drag(Vec2 uiPoint, float deltaTime) {
  if (!dragging_) return;
  Vec2 delta = uiPoint - lastPoint_;
  // Stored before the checks below, so movement made on a locked axis or without content is
  // dropped, not saved up for a later call.
  lastPoint_ = uiPoint;
  GameObject* c = content.Get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Transform& t = c->transform();
  const Vec3 before = t.localPosition();
  t.SetLocalPosition(before + Vec3(delta.x, delta.y, 0));
  ClampContent();
  if (deltaTime > 0) {
    // Measured after clamping, so pushing against an edge counts as no movement and the velocity
    // falls.
    const Vec3 moved = t.localPosition() - before;
    const Vec2 measured{moved.x / deltaTime, moved.y / deltaTime};
    // Smoothed over about a tenth of a second, so one jerky frame does not fling the list.
    const float k = std::min(1.0f, deltaTime * 10.0f);
    // With a frame of 0.02 s k is 0.2, so from rest a measured 1000 gives 200; from 0.1 s upwards
    // the measurement replaces the velocity outright.
    velocity = velocity + (measured - velocity) * k;
  }
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  if (!inertia) velocity = {};
}

void ScrollRect::Advance(float unscaledDeltaTime) {
  // Written as a negated comparison so that a NaN frame time is rejected too.
  if (dragging_ || !(unscaledDeltaTime > 0)) return;
  if (!inertia) {
    velocity = {};
    return;
  }
  if (velocity.x == 0 && velocity.y == 0) return;
  GameObject* c = content.Get();
  if (!c) {
    velocity = {};
    return;
  }
  // The power makes the slowdown independent of frame rate: at 0.135, half a second leaves about
  // 0.37 of the speed and two halves leave 0.135. A negative rate counts as 0 and stops the glide
  // at once.
  const float decay = std::pow(std::max(decelerationRate, 0.0f), unscaledDeltaTime);
  velocity = velocity * decay;
  if (std::fabs(velocity.x) < kRestSpeed) velocity.x = 0;
  if (std::fabs(velocity.y) < kRestSpeed) velocity.y = 0;
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  Transform& t = c->transform();
  t.SetLocalPosition(t.localPosition() +
                     Vec3(velocity.x * unscaledDeltaTime, velocity.y * unscaledDeltaTime, 0));
  const Held held = ClampContent();
  if (held.x) velocity.x = 0;
  if (held.y) velocity.y = 0;
}

ScrollRect::Held ScrollRect::ClampContent() {
  Held held;
  if (!clamped) return held;
  GameObject* c = content.Get();
  if (!c) return held;
  Transform& t = c->transform();
  const Vec2 contentSize = t.rectSize;
  const Vec2 viewSize = transform().rectSize;
  Vec3 p = t.localPosition();
  // Content 1000 wide in a view of 400 may move over [-600, 0]; content narrower than the view
  // gets 0 for both limits and stays at the start.
  const float minX = std::min(0.0f, -(contentSize.x - viewSize.x));
  const float maxY = std::max(0.0f, contentSize.y - viewSize.y);
  const float x = mathf::Clamp(p.x, minX, 0.0f);
  const float y = mathf::Clamp(p.y, 0.0f, maxY);
  // A locked axis is neither moved nor reported, even when it lies outside its range.
  held.x = horizontal && x != p.x;
  held.y = vertical && y != p.y;
  if (horizontal) p.x = x;
  if (vertical) p.y = y;
  if (held.x || held.y) t.SetLocalPosition(p);
  return held;
}

}  // namespace engine
