/*
 * Keeps the clock of a particle effect: Play restarts it at zero, Advance moves it on, and Stop
 * halts it where it is.
 */
#include "platform/engine/particle_system.h"

#include "platform/engine/fields.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnBuiltinEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Advance(float dt) {
  if (!playing_ || dt <= 0) return;
  time_ += dt;
  // A looping effect keeps counting past duration. Otherwise 0.9 plus 0.2 with a duration of 1
  // ends at 1.
  if (!loop && time_ >= duration) {
    time_ = duration;
    playing_ = false;
  }
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  GAME_FIELD(v, duration);
  GAME_FIELD(v, loop);
  GAME_FIELD(v, playOnAwake);
  GAME_FIELD(v, startColor);
  GAME_FIELD(v, startSize);
  GAME_FIELD(v, startSpeed);
  GAME_FIELD(v, emissionRate);
  GAME_FIELD(v, sortingOrder);
}

}  // namespace engine
