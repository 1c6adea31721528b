#pragma once
// The headless platform: no window, no audio device, an exactly driven clock. Tests, bots
// and benchmarks run the engine through it; every run with the same input is the same.

#include <cstdint>

#include "engine/engine.h"

namespace platform {

struct HeadlessConfig {
  /// Length of one frame in seconds of real time (60 frames per second by default).
  double frameSeconds = 1.0 / 60.0;
  int screenWidth = 585;
  int screenHeight = 1263;
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(engine::Engine& engine, HeadlessConfig config = {});

  /// Runs one frame of the configured length (or of `seconds` when given).
  void Step();
  void Step(double seconds);
  /// Runs whole frames until at least `seconds` of real time have passed.
  void RunFor(double seconds);
  /// Runs `frames` frames.
  void RunFrames(std::int64_t frames);

  engine::Engine& engine() { return engine_; }
  const HeadlessConfig& config() const { return config_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }

 private:
  engine::Engine& engine_;
  HeadlessConfig config_;
};

}  // namespace platform
