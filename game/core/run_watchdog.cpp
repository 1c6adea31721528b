/*
 * Turns a track length into a time limit and reports once when the counted time passes it.
 */
#include "game/core/run_watchdog.h"

#include <algorithm>

namespace Orvane {

// A 200-unit track gets 3 * 200 / 20 + 60 = 90 seconds; a negative length counts as 0.
float RunWatchdog::LimitFor(float trackLength) {
  return RIDE_FACTOR * std::max(trackLength, 0.0f) / SLOWEST_SPEED + SLACK_SECONDS;
}

void RunWatchdog::Start(float trackLength) {
  _elapsed = 0;
  _limit = LimitFor(trackLength);
  _fired = false;
}

bool RunWatchdog::Advance(float seconds, bool held) {
  if (_fired || held) return false;
  _elapsed += seconds;
  _fired = _elapsed > _limit;
  return _fired;
}

}  // namespace Orvane
