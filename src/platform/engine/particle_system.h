#pragma once
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

/// A particle effect: plays for `duration` (or endlessly when looping) and emits particles of
/// `startColor`, drawn by the frontend.
class ParticleSystem final : public Component {
  GAME_COMPONENT(ParticleSystem)
 public:
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  Color startColor = Color::white();
  float startSize = 0.2f;
  float startSpeed = 2.0f;
  float emissionRate = 30.0f;
  int sortingOrder = 10;

  void Play();
  void Stop();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return time_; }
  void Advance(float dt);
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnBuiltinEnable() override;
  void OnBuiltinDisable() override { Stop(); }
  [[nodiscard]] const BuiltinStep* FrameStep() const override {
    return &StepOf<ParticleSystem, StepClock::Game>;
  }

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace engine
