#include "platform/engine/random.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Both ranges draw straight from the engine's bits rather than through the standard
// distributions, whose algorithms differ between library versions: a seed must replay the
// same game everywhere (tests and recorded runs depend on it).

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely: drop the short tail of the 64-bit range.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x = engine_();
  while (x >= limit) x = engine_();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(x % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 bits map exactly onto [0, 1] in float steps, both ends included.
  constexpr float kSteps = static_cast<float>((1u << 24) - 1);
  const float u = static_cast<float>(engine_() >> 40) / kSteps;
  const float v = minInclusive + (maxInclusive - minInclusive) * u;
  // Rounding of the product must not step outside the bounds (in either order).
  return std::clamp(v, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

}  // namespace engine
