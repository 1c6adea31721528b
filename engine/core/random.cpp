/*
 * Draws numbers, points and directions from one 64-bit Mersenne Twister, so equal seeds followed
 * by equal calls give equal results. The points and directions are built on the float Range.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {

Random::Random() {
  Seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first because b - a can overflow int: INT_MIN to INT_MAX gives a span of 4294967295.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw unbiased.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // With span 10 the six highest values are redrawn, leaving a multiple of 10.
  do r = engine_(); while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over [0, 2^24 - 1] reach both 0 and 1 exactly.
  constexpr std::uint32_t kMax = (1u << 24) - 1;
  float u = static_cast<float>(engine_() >> 40 & kMax) / static_cast<float>(kMax);
  return a + (b - a) * u;
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Corners of the square are redrawn, about 21% of tries.
    if (p.LengthSquared() <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.LengthSquared() <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float l = p.LengthSquared();
    // Too near the centre, the division would magnify rounding or divide by zero.
    if (l > 1e-6f) return p / std::sqrt(l);
  }
}

}  // namespace engine
