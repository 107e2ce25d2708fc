#pragma once
// Where the dots of a particle effect are at its current time. Worked out from the effect's
// time alone, so a replay (or a headless run) draws exactly the same picture.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class ParticleSystem;
}

namespace render {

struct Particle {
  engine::Vec2 offset;  // from the effect's origin, in its units
  float size = 0;       // diameter, same units
  float alpha = 1;      // fades out over the dot's life
};

/// How long one dot lives, in seconds of the effect's time.
inline constexpr float kParticleLifetime = 1.0f;
/// Most dots one effect shows at once (a bad emission rate must not stall the frame).
inline constexpr int kMaxParticles = 512;

/// Replaces `out` with the dots alive at `effect.time()`; none unless it is playing.
void LayoutParticles(const engine::ParticleSystem& effect, uint64_t seed,
                     std::vector<Particle>& out);

}  // namespace render
