#include "platform/headless/headless_platform.h"

#include <cmath>

namespace platform {

HeadlessPlatform::HeadlessPlatform(engine::Engine& engine, HeadlessConfig config)
    : engine_(engine), config_(config) {}

void HeadlessPlatform::Step() { Step(config_.frameSeconds); }

void HeadlessPlatform::Step(double seconds) { engine_.Tick(seconds); }

void HeadlessPlatform::RunFor(double seconds) {
  // Counting frames instead of summing lengths keeps the frame count exact.
  auto frames = static_cast<std::int64_t>(std::ceil(seconds / config_.frameSeconds - 1e-9));
  RunFrames(frames);
}

void HeadlessPlatform::RunFrames(std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i) Step();
}

}  // namespace platform
