#pragma once
// RunWatchdog: notices a run that has gone on far longer than its track can take, so that the
// game can end it as a loss instead of leaving the player before a scene where nothing will
// ever happen (a rider falling for ever under the ending camera, say).
//
// A track of L units takes L / 20 s at the slowest forward speed (boosts and ramps only
// shorten it), plus the finale's few seconds. The limit is three times the riding time plus
// a minute, so no run that can still end is cut short. Only game time counts (an ad that
// stops the clock, or slow motion, stretches the limit with it), and time the ride is held
// for a lesson (which waits on the player for as long as they like) does not count at all.
// Plain data owned by Game; it reads nothing of the scene itself.

namespace Orvane {

class RunWatchdog {
 public:
  static constexpr float SLOWEST_SPEED = 20.0f;  // units per second
  static constexpr float RIDE_FACTOR = 3.0f;
  static constexpr float SLACK_SECONDS = 60.0f;

  /// Seconds of game time a run on a track of `trackLength` units may take at most.
  static float LimitFor(float trackLength);

  /// A new run on a track of `trackLength` units begins.
  void Start(float trackLength);
  /// Counts `seconds` of game time unless `held`; true once, the step the limit is passed.
  bool Advance(float seconds, bool held);

  /// Counted seconds of the run so far.
  float elapsed() const { return _elapsed; }
  /// The current run's limit in seconds.
  float limit() const { return _limit; }

 private:
  float _elapsed = 0;
  float _limit = 0;
  bool _fired = false;
};

}  // namespace Orvane
