#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  unscaledTime_ += realSeconds;
  double counted = maximumDeltaTime_ > 0 ? std::min(realSeconds, double(maximumDeltaTime_)) : realSeconds;
  double scaled = counted * timeScale();
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
}

bool Time::TakeFixedStep() {
  // A little slack so that frame lengths that add up to a whole number of steps in exact
  // arithmetic (50 frames of 0.02 s) do not lose the last step to rounding.
  const double step = fixedDeltaTime_;
  if (timeScale() <= 0 || accumulator_ + 1e-7 < step) return false;
  accumulator_ = std::max(0.0, accumulator_ - step);
  fixedTime_ += step;
  ++fixedStepCount_;
  return true;
}

}  // namespace engine
