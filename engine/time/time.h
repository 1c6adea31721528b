#pragma once
// Game and real clocks for one engine. Game time is real time times the time scale; fixed
// steps consume game time in slices of `fixedDeltaTime` (0.02 s by default). A time scale of
// 0 freezes game time: the scaled delta is 0 and no fixed step runs. Headless runs drive the
// clock with exact frame lengths, so every run is deterministic.

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of game time this frame; inside a fixed step, the fixed step length.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Seconds of real time this frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Seconds of game time since start.
  double time() const { return time_; }
  /// Seconds of real time since start.
  double unscaledTime() const { return unscaledTime_; }
  /// Seconds of game time consumed by fixed steps since start.
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  /// Number of the current frame: 1 during the first Tick, and after it until the next.
  std::int64_t frameCount() const { return frameCount_; }
  /// Fixed steps run since start.
  std::int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  /// Largest real frame length that counts towards game time (0: no cap).
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  /// Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  /// Takes effect from the next fixed step; values below 0.0001 s are raised to it.
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds < 0.0001f ? 0.0001f : seconds; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : 0; }

 private:
  friend class Engine;
  void BeginFrame(double realSeconds);
  /// True while the accumulator holds at least one fixed step; consumes it.
  bool TakeFixedStep();

  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
