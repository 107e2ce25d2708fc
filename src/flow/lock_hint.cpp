#include "flow/lock_hint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {

// Three swings each way read as "no, not yet" without looking like a fault.
constexpr float kSwings = 3.0f;
// The padlock grows this much at the middle of the wiggle, so even a small one is seen.
constexpr float kGrow = 0.18f;
// The hint bounces a little less: it is the answer, not the alarm.
constexpr float kHintGrow = 0.12f;

}  // namespace

engine::GameObject& LockHint::PadlockObject() {
  engine::GameObject* padlock = Padlock.Get();
  return padlock != nullptr ? *padlock : gameObject();
}

void LockHint::Tap() {
  if (engine::AudioSource* sound = LockedSound.Get()) {
    sound->Play();
  } else {
    game_log::Warnf("{}: no LockedSound set; the lock wiggles silently", gameObject().Path());
  }
  if (!wiggling()) {
    const engine::Transform& padlock = PadlockObject().transform();
    restRotation_ = padlock.localRotationZ();
    restScale_ = padlock.localScale();
    if (engine::GameObject* hint = Hint.Get()) hintRestScale_ = hint->transform().localScale();
  }
  left_ = std::max(wiggleSeconds, 0.01f);
  Pose(0);
}

void LockHint::OnPointerClick(engine::PointerEventData& /*e*/) { Tap(); }

void LockHint::Update() {
  if (!wiggling()) return;
  left_ -= world().time().unscaledDeltaTime();
  if (left_ <= 0) {
    Rest();
    return;
  }
  Pose(std::max(wiggleSeconds, 0.01f) - left_);
}

void LockHint::OnDisable() {
  if (wiggling()) Rest();
}

void LockHint::Pose(float t) {
  const float length = std::max(wiggleSeconds, 0.01f);
  const float u = std::clamp(t / length, 0.0f, 1.0f);
  const float swing = std::sin(2 * std::numbers::pi_v<float> * kSwings * u) * (1 - u);
  const float bulge = std::sin(std::numbers::pi_v<float> * u);
  engine::Transform& padlock = PadlockObject().transform();
  padlock.SetLocalRotationZ(restRotation_ + wiggleDegrees * swing);
  padlock.SetLocalScale(restScale_ * (1 + kGrow * bulge));
  if (engine::GameObject* hint = Hint.Get())
    hint->transform().SetLocalScale(hintRestScale_ * (1 + kHintGrow * bulge));
}

void LockHint::Rest() {
  left_ = 0;
  engine::Transform& padlock = PadlockObject().transform();
  padlock.SetLocalRotationZ(restRotation_);
  padlock.SetLocalScale(restScale_);
  if (engine::GameObject* hint = Hint.Get()) hint->transform().SetLocalScale(hintRestScale_);
}

void LockHint::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Padlock);
  GAME_FIELD(v, Hint);
  GAME_FIELD(v, LockedSound);
  GAME_FIELD(v, wiggleSeconds);
  GAME_FIELD(v, wiggleDegrees);
}

void LockHint::VisitMethods(engine::MethodVisitor& m) { GAME_METHOD(m, Tap); }

}  // namespace flow
