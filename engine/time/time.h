#pragma once
// Game and real clocks for one engine. Game time is real time times the time scale; fixed
// steps consume game time in slices of `fixedDeltaTime` (0.02 s by default). A time scale of
// 0 freezes game time: the scaled delta is 0 and no fixed step runs. Headless runs drive the
// clock with exact frame lengths, so every run is deterministic.
//
// The time scale has one owner, this class, which derives it from every reason to change it:
// the game's own pace (SetTimeScale: 1, or 0.1 in a slow-motion finale) and the holds that
// stop time whatever the pace (an application hidden, a full-screen ad on screen). While any
// hold is on, timeScale() is 0; once the last is released it is the pace as last set, even
// when the pace changed meanwhile. Holders therefore never save and restore a scale, and any
// order of hides, shows, ads and slow motion ends on the right one.

#include <cstdint>

namespace engine {

/// A reason to stop game time, taken and released by whoever has it.
enum class TimeHold : std::uint8_t {
  /// The application is hidden (in the background).
  ApplicationHidden = 1 << 0,
  /// A full-screen ad covers the game.
  FullScreenAd = 1 << 1,
};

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
  /// The scale in effect: 0 while any hold is on, else the pace.
  float timeScale() const { return holds_ != 0 ? 0.0f : timeScale_; }
  /// The game's own pace, as last set, whatever holds time.
  float pace() const { return timeScale_; }
  /// `reason` holds time now.
  bool IsHeld(TimeHold reason) const { return (holds_ & static_cast<std::uint8_t>(reason)) != 0; }
  /// Number of the current frame: 1 during the first Tick, and after it until the next.
  std::int64_t frameCount() const { return frameCount_; }
  /// Fixed steps run since start.
  std::int64_t fixedStepCount() const { return fixedStepCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  /// Largest real frame length that counts towards game time (0: no cap).
  float maximumDeltaTime() const { return maximumDeltaTime_; }

  /// Sets the game's own pace; negative scales are treated as 0. Held time stays at 0 and
  /// runs at this pace once released.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  /// Stops game time for `reason` until Release(`reason`); holding twice is holding once.
  void Hold(TimeHold reason) { holds_ |= static_cast<std::uint8_t>(reason); }
  /// Ends the hold of `reason` (nothing when it holds nothing).
  void Release(TimeHold reason) { holds_ &= static_cast<std::uint8_t>(~static_cast<std::uint8_t>(reason)); }
  /// Takes effect from the next fixed step; values below 0.0001 s are raised to it.
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds < 0.0001f ? 0.0001f : seconds; }
  void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : 0; }

 private:
  friend class Engine;
  void BeginFrame(double realSeconds);
  /// True while the accumulator holds at least one fixed step; consumes it.
  bool TakeFixedStep();

  float timeScale_ = 1;
  std::uint8_t holds_ = 0;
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
