/*
 * Computes a shake offset from the path and progress alone. ShakeOffset finds the segment that
 * holds `t` and blends its two waypoints, which Waypoint rebuilds from the seed each time, so
 * neighbouring segments agree on their shared point.
 */
#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

/// Uniform float in [-1, 1] from 24 bits of `bits`.
float Signed(std::uint64_t bits) { return static_cast<float>(bits & 0xffffff) / 8388607.5f - 1.0f; }

Vec3 ClampToStrength(Vec3 v, Vec3 s) {
  return {std::clamp(v.x, -std::fabs(s.x), std::fabs(s.x)), std::clamp(v.y, -std::fabs(s.y), std::fabs(s.y)),
          std::clamp(v.z, -std::fabs(s.z), std::fabs(s.z))};
}

Vec3 Waypoint(const ShakePath& path, int i) {
  if (i <= 0 || i >= path.count) return {};
  const float size = path.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(path.count) : 1.0f;
  // With fade-out and count 10, waypoint 1 points along the strength at 0.9 of it and waypoint 2
  // against it at 0.8.
  const Vec3 axis = path.strength * ((i % 2 == 1) ? size : -size);
  if (path.randomness <= 0) return axis;
  const std::uint64_t h1 = SplitMix(path.seed ^ (static_cast<std::uint64_t>(i) * 0x632be59bd9b4e019ull));
  const std::uint64_t h2 = SplitMix(h1);
  Vec3 turnAxis = Vec3{Signed(h1), Signed(h1 >> 24), Signed(h2)};
  if (turnAxis.LengthSquared() < 1e-6f) turnAxis = Vec3::Up();
  const float degrees = Signed(h2 >> 24) * std::min(path.randomness, 180.0f);
  // The turn can carry length onto a weaker axis; clamping keeps an axis of strength 0 still.
  return ClampToStrength(Quat::AngleAxis(degrees, turnAxis) * axis, path.strength);
}

}  // namespace

Vec3 ShakeOffset(const ShakePath& path, float t) {
  // A count of 1 or less leaves both waypoints zero.
  const int count = std::max(path.count, 1);
  if (!(t > 0) || t >= 1) return {};
  const float at = t * static_cast<float>(count);
  const int segment = std::min(static_cast<int>(at), count - 1);
  return Lerp(Waypoint(path, segment), Waypoint(path, segment + 1), at - static_cast<float>(segment));
}

}  // namespace engine
