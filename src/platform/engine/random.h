#pragma once
// The game's seedable random source.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  [[nodiscard]] float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  [[nodiscard]] float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
