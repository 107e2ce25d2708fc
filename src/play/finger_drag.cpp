#include "play/finger_drag.h"

#include "platform/engine/camera.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace play {

namespace {

void SetOrder(engine::GameObject& thing, int order) {
  if (auto* sprite = thing.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace

void DrawAboveScene(engine::GameObject& object, bool above) {
  auto* layer = object.GetComponent<engine::Canvas>();
  if (layer == nullptr) {
    if (!above) return;
    layer = &object.AddComponent<engine::Canvas>();
  }
  layer->sortingOrder = kAboveSceneLayerOrder;
  layer->SetEnabled(above);
}

// A press before the start has rested already: a later start must not take the held order for
// the resting one.
void FingerDrag::Start() {
  if (!rested_) Rest();
}

void FingerDrag::Rest() {
  position = transform().localPosition();
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    sortingOrder = sprite->sortingOrder;
  rested_ = true;
}

bool FingerDrag::FingerPoint(engine::Vec3& out) const {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) {
    game_log::Warnf("{}: no main camera; the held thing cannot follow the finger",
                    gameObject().Path());
    return false;
  }
  out = camera->ScreenToWorldPoint(world().input().mousePosition());
  out.z = screenPoint.z;
  return true;
}

void FingerDrag::OnMouseDown() {
  // A press in the very frame the drag was added comes before its start: rest here.
  if (!rested_) Rest();
  engine::Vec3 finger;
  if (!FingerPoint(finger)) return;
  held_ = true;
  offset = transform().position() - WorkingPoint(finger);
  SetOrder(gameObject(), kHeldOrder);
  Pressed();
  tween::Tween::PauseAll(gameObject());
  if (ActionDownEvent) ActionDownEvent();
}

void FingerDrag::OnMouseDrag() {
  engine::Vec3 finger;
  if (!held_ || !FingerPoint(finger)) return;
  Follow(finger + offset);
  Moved();
  if (ActionMoveEvent) ActionMoveEvent();
}

void FingerDrag::Follow(engine::Vec3 at) {
  transform().SetPosition({at.x, at.y, 0});
  const engine::Vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, 0});
}

void FingerDrag::OnMouseUp() {
  // A release whose press went elsewhere (the drag was added or switched on under a finger
  // already down) leaves the thing as it is.
  if (!held_) return;
  held_ = false;
  if (letGo_ == LetGo::BackToRest) transform().SetLocalPosition(position);
  SetOrder(gameObject(), sortingOrder);
  Released();
  tween::Tween::ResumeAll(gameObject());
  if (ActionUpEvent) ActionUpEvent();
}

void FingerDrag::VisitFields(engine::FieldVisitor& v) {
  if (letGo_ == LetGo::BackToRest) GAME_FIELD(v, position);
  GAME_FIELD(v, sortingOrder);
  GAME_FIELD(v, offset);
  GAME_FIELD(v, screenPoint);
}

}  // namespace play
