#include "flow/eye.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {
constexpr float kMaxLean = 0.1f;
}  // namespace

void Eye::Start() { lensOriginalPlace = transform().localPosition(); }

void Eye::Update() {
  engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) {
    if (!warnedNoCamera_) game_log::Warnf("{}: no main camera; the eye looks nowhere", gameObject().Path());
    warnedNoCamera_ = true;
    return;
  }
  const engine::Vec3 pointer = camera->ScreenToWorldPoint(world().input().mousePosition());
  // The finger in the lens's own parent space, measured from the lens's resting place: from its
  // current place the lens would flip between two spots every frame when the finger is near.
  engine::Vec3 p{pointer.x, pointer.y, 0};
  if (engine::Transform* parent = transform().parent()) p = parent->InverseTransformPoint(p);
  p.z = lensOriginalPlace.z;
  engine::Vec3 d = p - lensOriginalPlace;
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  if (squared > kMaxLean * kMaxLean) d = d * (kMaxLean / std::sqrt(squared));
  transform().SetLocalPosition(lensOriginalPlace + d);
}

void Eye::VisitFields(engine::FieldVisitor& v) { GAME_FIELD(v, lensOriginalPlace); }

}  // namespace flow
