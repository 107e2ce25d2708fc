#include "platform/render/particle_layout.h"

#include <cmath>

#include "platform/engine/particle_system.h"

namespace render {
namespace {

// SplitMix64: a good spread from consecutive indices, and no state to keep between frames.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

float Unit(uint64_t bits) {
  return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

void LayoutParticles(const engine::ParticleSystem& effect, uint64_t seed,
                     std::vector<Particle>& out) {
  out.clear();
  if (!effect.isPlaying() || !(effect.emissionRate > 0) || !std::isfinite(effect.emissionRate))
    return;
  const double t = effect.time();
  const double rate = effect.emissionRate;
  // Dot i is born at i / rate; it shows while younger than its lifetime and, for an effect
  // that does not loop, only if it was born within the effect's duration.
  double lastBorn = std::floor(t * rate);
  if (!effect.loop) lastBorn = std::min(lastBorn, std::ceil(effect.duration * rate) - 1);
  double firstBorn = std::max(0.0, std::floor((t - kParticleLifetime) * rate) + 1);
  firstBorn = std::max(firstBorn, lastBorn - kMaxParticles + 1);
  for (double i = firstBorn; i <= lastBorn; i += 1) {
    const float age = static_cast<float>(t - i / rate);
    if (age < 0 || age >= kParticleLifetime) continue;
    const uint64_t bits = Mix(seed ^ Mix(static_cast<uint64_t>(i)));
    const float angle = Unit(bits) * 2.0f * engine::mathf::kPi;
    const float speed = effect.startSpeed * (0.5f + 0.5f * Unit(Mix(bits)));
    const float life = age / kParticleLifetime;
    Particle p;
    p.offset = {std::cos(angle) * speed * age, std::sin(angle) * speed * age};
    p.size = effect.startSize * (1.0f - 0.5f * life);
    p.alpha = 1.0f - life;
    out.push_back(p);
  }
}

}  // namespace render
