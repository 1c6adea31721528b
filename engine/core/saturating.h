#pragma once
// Counters that stop at the int limits instead of overflowing. Saved counters (launches,
// games, ads watched, the level) are read from a store that earlier versions, other tools or
// a damaged file may have written, so they are clamped to their range on read as well.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

/// a + b, held at INT_MIN or INT_MAX when the true sum lies beyond them.
constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A stored count read back: never below 0.
constexpr int CountRead(int stored) { return std::max(stored, 0); }

/// One more of a count read as stored: from 0 when the stored value was negative, and held at
/// INT_MAX.
constexpr int CountIncremented(int stored) { return SaturatingAdd(CountRead(stored), 1); }

}  // namespace engine
