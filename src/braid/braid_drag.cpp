#include "braid/braid_drag.h"

#include "braid/braid_scene.h"
#include "braid/picture.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"

namespace braid {

engine::Vec3 BraidDrag::WorkingPoint(engine::Vec3 finger) const {
  // The brush's tip (its child's trigger area) goes under the finger, so she traces with it.
  return ChildPointWith<engine::Collider2D>(finger);
}

void BraidDrag::ScaleGuide(float to) {
  const BraidScene* scene = BraidScene::instance.Get();
  engine::GameObject* guide = scene != nullptr ? scene->CurrentArrow() : nullptr;
  if (guide == nullptr || !guide->activeInHierarchy()) return;
  if (engine::GameObject* before = poppedGuide_.Get()) play::DrawAboveScene(*before, false);
  poppedGuide_ = to > 0 ? engine::ObjectRef(guide) : engine::ObjectRef();
  // Drawn above the held brush: tracing downwards, the next dot lies under the brush's handle.
  play::DrawAboveScene(*guide, to > 0);
  tween::Tween::Scale(*guide, {to, to, to}, 0.4f).SetEase(tween::Ease::OutBack);
}

void BraidDrag::SetBandArrowAlpha(float alpha) {
  if (gameObject().name != "Band") return;
  if (engine::GameObject* arrow = world().Find("ArrowBand"))
    picture::SetColor(*arrow, {1, 1, 1, alpha});
}

void BraidDrag::Pressed() {
  if (engine::GameObject* sound = world().Find("DragSound")) {
    if (auto* source = sound->GetComponent<engine::AudioSource>()) source->Play();
  }
  ScaleGuide(1);
  SetBandArrowAlpha(1);
}

void BraidDrag::Moved() {
  const BraidScene* scene = BraidScene::instance.Get();
  const engine::GameObject* guide = scene != nullptr ? scene->CurrentArrow() : nullptr;
  if (guide != nullptr && guide != poppedGuide_.Get() && guide->activeInHierarchy()) ScaleGuide(1);
}

void BraidDrag::Released() {
  // The desktop pointer is never hidden, so there is no cursor to bring back here.
  ScaleGuide(0);
  SetBandArrowAlpha(0);
}

}  // namespace braid
