/*
 * Turns accumulated float seconds and frame counts into whole numbers, clamping instead of
 * overflowing.
 */
#include "gameutils/analytics/frame_timings.h"

#include <cmath>
#include <limits>

namespace Orvane::GameUtils {

int FrameTimings::RoundHalfEven(float value) {
  if (!std::isfinite(value)) return 0;
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  const float rounded = std::nearbyint(value);
  // INT_MAX becomes 2147483648 as a float, so equality must clamp too; casting that value would be
  // undefined.
  if (rounded >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int FrameTimings::Rate(int frames, float seconds) {
  // Avoids dividing by zero.
  if (frames == 0 || seconds == 0) return 0;
  return RoundHalfEven(static_cast<float>(frames) / seconds);
}

}  // namespace Orvane::GameUtils
