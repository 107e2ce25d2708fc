#pragma once
// What a tap on a padlock does: a small "locked" sound and a wiggle of the padlock, so a child
// sees her tap was heard, while the lock keeps showing, small, what opens it (the card of the
// design to finish, or the free-character bar). It sits on the lock object; a lock that is open
// is hidden and hears nothing. It never opens anything: the unlocks are the game's rewards.
#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/pointer_router.h"

namespace flow {

class LockHint final : public engine::Behaviour, public engine::IPointerClickHandler {
  GAME_COMPONENT(LockHint)
 public:
  /// The padlock that wiggles; the lock object itself when unset.
  engine::ObjectRef Padlock;
  /// The small picture of what opens the lock; it bounces with the wiggle (optional).
  engine::ObjectRef Hint;
  /// The short "locked" sound.
  engine::Ref<engine::AudioSource> LockedSound;
  /// Length of the wiggle in real seconds (menus wiggle while a video pauses the game too).
  float wiggleSeconds = 0.6f;
  /// The widest swing of the padlock, in degrees; the swings die down over the wiggle.
  float wiggleDegrees = 16.0f;

  /// The sound and the wiggle (a tap during a wiggle starts it again).
  void Tap();
  [[nodiscard]] bool wiggling() const { return left_ > 0; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void Update() override;
  /// A lock hidden mid-wiggle (opened, or its page left) is put back at rest.
  void OnDisable() override;

  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  float left_ = 0;
  float restRotation_ = 0;
  engine::Vec3 restScale_{1, 1, 1};
  engine::Vec3 hintRestScale_{1, 1, 1};

  [[nodiscard]] engine::GameObject& PadlockObject();
  /// Poses the padlock and the hint `t` seconds into the wiggle.
  void Pose(float t);
  void Rest();
};

}  // namespace flow
