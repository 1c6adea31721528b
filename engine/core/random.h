#pragma once
// The game's one random source. Seeded from the clock unless a seed is given (`--seed N`),
// so that a run can be replayed exactly. Integer draws exclude the upper bound, float draws
// include both bounds.

#include <cstdint>
#include <random>

#include "engine/math/vec.h"

namespace engine {

class Random {
 public:
  /// Seeds from the clock.
  Random();
  explicit Random(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  /// Integer in [a, b); returns a when b <= a.
  int Range(int a, int b);
  /// Float in [a, b], both ends included.
  float Range(float a, float b);
  /// Float in [0, 1], both ends included.
  float Value() { return Range(0.0f, 1.0f); }
  /// Uniform point inside the unit circle.
  Vec2 InsideUnitCircle();
  /// Uniform point inside the unit sphere.
  Vec3 InsideUnitSphere();
  /// Uniform direction (unit length).
  Vec3 OnUnitSphere();
  /// Raw 64 random bits.
  std::uint64_t Bits() { return engine_(); }

 private:
  std::uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace engine
