#include "braid/braid_drag.h"

#include "braid/braid_scene.h"
#include "braid/picture.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"

namespace braid {

void BraidDrag::Start() {
  position = transform().localPosition();
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>())
    sortingOrder = sprite->sortingOrder;
}

engine::Vec3 BraidDrag::FingerPoint() const {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) {
    game_log::Errorf("{}: no main camera; the finger cannot be followed", gameObject().Path());
    return transform().position() - offset;
  }
  engine::Vec3 p = camera->ScreenToWorldPoint(world().input().mousePosition());
  p.z = screenPoint.z;
  return p;
}

engine::Vec3 BraidDrag::WorkingPoint(engine::Vec3 finger) const {
  const engine::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    const engine::GameObject& tip = t.GetChild(i).gameObject();
    if (tip.GetComponent<engine::Collider2D>() != nullptr) {
      const engine::Vec3 at = tip.transform().position();
      return {at.x, at.y, finger.z};
    }
  }
  return finger;
}

void BraidDrag::ScaleGuide(float to) {
  const BraidScene* scene = BraidScene::instance.Get();
  engine::GameObject* guide = scene != nullptr ? scene->CurrentArrow() : nullptr;
  if (guide == nullptr || !guide->activeInHierarchy()) return;
  poppedGuide_ = to > 0 ? engine::ObjectRef(guide) : engine::ObjectRef();
  tween::Tween::Scale(*guide, {to, to, to}, 0.4f).SetEase(tween::Ease::OutBack);
}

void BraidDrag::SetBandArrowAlpha(float alpha) {
  if (gameObject().name != "Band") return;
  if (engine::GameObject* arrow = world().Find("ArrowBand"))
    picture::SetColor(*arrow, {1, 1, 1, alpha});
}

void BraidDrag::OnMouseDown() {
  // The brush's tip (its child's trigger area) goes under the finger, so she traces with it.
  offset = transform().position() - WorkingPoint(FingerPoint());
  if (engine::GameObject* sound = world().Find("DragSound")) {
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
  }
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = kHeldOrder;
  ScaleGuide(1);
  SetBandArrowAlpha(1);
  tween::Tween::PauseAll(gameObject());
  if (ActionDownEvent) ActionDownEvent();
}

void BraidDrag::OnMouseDrag() {
  const engine::Vec3 p = FingerPoint() + offset;
  transform().SetPosition({p.x, p.y, 0});
  const engine::Vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.x, local.y, 0});
  // A strand finished during this stroke brings the next guide: it pops up under the brush
  // still held, as the first one did at the press.
  const BraidScene* scene = BraidScene::instance.Get();
  const engine::GameObject* guide = scene != nullptr ? scene->CurrentArrow() : nullptr;
  if (guide != nullptr && guide != poppedGuide_.Get() && guide->activeInHierarchy()) ScaleGuide(1);
}

void BraidDrag::OnMouseUp() {
  // The desktop pointer is never hidden, so there is no cursor to bring back here.
  transform().SetLocalPosition(position);
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
  ScaleGuide(0);
  SetBandArrowAlpha(0);
  tween::Tween::ResumeAll(gameObject());
  if (ActionUpEvent) ActionUpEvent();
}

void BraidDrag::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, position);
  GAME_FIELD(v, sortingOrder);
  GAME_FIELD(v, offset);
  GAME_FIELD(v, screenPoint);
}

}  // namespace braid
