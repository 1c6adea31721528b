/*
 * Drives the engine frame by frame with lengths the caller or the config sets, reading no clock.
 * Tap, RunFor and RunFrames all go through Step, which advances the audio device and the real-time
 * total before ticking the engine. Injected input waits in the engine's queue until such a step.
 */
#include "platform/headless/headless_platform.h"

#include <cmath>

#include "engine/core/log.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(engine::Engine& engine, HeadlessConfig config)
    : engine_(engine), config_(config) {
  engine_.input().SetScreenSize({config_.screenWidth, config_.screenHeight});
  engine_.audio().SetBackend(&audio_);
}

HeadlessPlatform::~HeadlessPlatform() {
  // Detaches the audio device, a member about to be destroyed, but leaves a backend plugged in
  // since then alone.
  if (engine_.audio().backend() == &audio_) engine_.audio().SetBackend(nullptr);
}

void HeadlessPlatform::Step() { Step(config_.frameSeconds); }

void HeadlessPlatform::Step(double seconds) {
  // The device played the previous frame's voices while this frame's time passed.
  audio_.Advance(static_cast<float>(seconds));
  realSeconds_ += seconds;
  engine_.Tick(seconds);
}

bool HeadlessPlatform::WriteScreenshot(const std::string& path) {
  engine::log::Error("screenshot: a headless run draws nothing; '" + path + "' not written");
  return false;
}

void HeadlessPlatform::InjectPointer(engine::PointerPhase phase, int id, float x, float y) {
  engine_.input().QueuePointer({phase, id, {x, y}});
}

void HeadlessPlatform::Tap(float x, float y, int id) {
  InjectPointer(engine::PointerPhase::Down, id, x, y);
  Step();
  InjectPointer(engine::PointerPhase::Up, id, x, y);
  Step();
}

void HeadlessPlatform::InjectKey(engine::Key key) { engine_.input().QueueKey(key); }

void HeadlessPlatform::Resize(int width, int height) {
  config_.screenWidth = width;
  config_.screenHeight = height;
  engine_.input().SetScreenSize({width, height});
}

// Rounds up to whole frames: at 60 per second, 0.11 s is 6.6 frames and runs 7. The 1e-9 stops a
// quotient that rounding left a hair above 6 from costing a seventh frame.
void HeadlessPlatform::RunFor(double seconds) {
  // Counting frames instead of summing lengths keeps the frame count exact.
  auto frames = static_cast<std::int64_t>(std::ceil(seconds / config_.frameSeconds - 1e-9));
  RunFrames(frames);
}

void HeadlessPlatform::RunFrames(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i) Step();
}

}  // namespace platform
