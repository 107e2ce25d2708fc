/*
 * Moves a pin under the finger between press and release. The press stores the gap between pin and
 * finger in offset, each drag frame adds that gap to the finger's new scene point, and the release
 * restores the draw order and pulls the pin back inside the camera's view. Tweens on the object
 * are paused in between, so they don't fight the finger over its position.
 */
#include "braid/stickers_drag_pain.h"

#include <algorithm>

#include "braid/picture.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace braid {

void StickersDragPain::Start() {
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    sortingOrder = sprite->sortingOrder;
}

// Without a camera this returns position minus offset, so adding offset in OnMouseDrag gives back
// the present x and y and the pin stays put.
engine::Vec3 StickersDragPain::FingerPoint() const {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) {
    game_log::Errorf("{}: no main camera; the finger cannot be followed", gameObject().Path());
    return transform().position() - offset;
  }
  engine::Vec3 p = camera->ScreenToWorldPoint(world().input().mousePosition());
  p.z = screenPoint.z;
  return p;
}

void StickersDragPain::SetArrowAlphas(float arrow, float arrow2) {
  if (gameObject().name != "Juicer") return;
  if (engine::GameObject* a = world().Find("Arrow")) picture::SetColor(*a, {1, 1, 1, arrow});
  if (engine::GameObject* a = world().Find("Arrow2")) picture::SetColor(*a, {1, 1, 1, arrow2});
}

void StickersDragPain::OnMouseDown() {
  // With the pin at x 2 and the finger at 1.5 the gap is 0.5; a finger at 3 then puts the pin at
  // 3.5, so it doesn't jump to the finger.
  offset = transform().position() - FingerPoint();
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kHeldOrder;
  SetArrowAlphas(0, 1);
  tween::Tween::PauseAll(gameObject());
  if (ActionDownEvent) ActionDownEvent();
}

void StickersDragPain::OnMouseDrag() {
  const engine::Vec3 p = FingerPoint() + offset;
  transform().SetPosition({p.x, p.y, 1});
  if (ActionMoveEvent) ActionMoveEvent();
}

void StickersDragPain::OnMouseUp() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
  SetArrowAlphas(1, 0);
  tween::Tween::ResumeAll(gameObject());
  // Runs before ActionUpEvent so that a handler sees the final position.
  KeepOnScreen();
  if (ActionUpEvent) ActionUpEvent();
}

void StickersDragPain::KeepOnScreen() {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec3 low = camera->ScreenToWorldPoint({0, 0});
  const engine::Vec3 high =
      camera->ScreenToWorldPoint({engine::Camera::kDesignWidth, engine::Camera::kDesignHeight});
  // The margin also pulls in a pin that is only close to the edge: with the edge at 5, one dropped
  // at 4.9 goes to 4.7.
  const float x = std::clamp(at.x, low.x + kEdgeMargin, high.x - kEdgeMargin);
  const float y = std::clamp(at.y, low.y + kEdgeMargin, high.y - kEdgeMargin);
  if (x == at.x && y == at.y) return;
  game_log::Warnf("{}: let go off the picture at ({:.2f}, {:.2f}); put back at ({:.2f}, {:.2f})",
                  gameObject().Path(), at.x, at.y, x, y);
  transform().SetPosition({x, y, at.z});
}

void StickersDragPain::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, sortingOrder);
  GAME_FIELD(v, offset);
  GAME_FIELD(v, screenPoint);
}

}  // namespace braid
