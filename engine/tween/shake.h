#pragma once
// The path of a shake: offsets from the start value through `count` evenly timed waypoints
// that alternate direction about the strength axis, each turned away from it by up to
// `randomness` degrees. The path starts and ends on a zero offset, and with fade-out the
// waypoints shrink linearly towards the end. Waypoints come from a hash of the seed, so a
// path is reproducible and needs no storage.

#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

struct ShakePath {
  Vec3 strength{1, 1, 1};    // largest offset on each axis
  float randomness = 90;     // degrees, 0..180
  int count = 10;            // waypoints, at least 2
  std::uint64_t seed = 0;
  bool fadeOut = true;
};

/// Offset at progress `t` in [0, 1] of the path; exactly zero at 0 and 1.
Vec3 ShakeOffset(const ShakePath& path, float t);

}  // namespace engine
