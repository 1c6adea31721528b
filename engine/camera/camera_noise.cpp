#include "engine/camera/camera_noise.h"

#include <cmath>

namespace engine {
namespace {

// One channel: three sines whose amplitudes add up to 1.
struct Wave {
  float frequency;  // Hz
  float phase;      // radians
  float amplitude;
};
struct Channel {
  Wave waves[3];
};

float Evaluate(const Channel& c, float time) {
  float sum = 0;
  for (const Wave& w : c.waves) sum += w.amplitude * std::sin(2 * kPi * w.frequency * time + w.phase);
  return sum;
}

// Position x, y, z then rotation x (pitch), y (yaw), z (roll).
constexpr Channel kChannels[6] = {
    {{{0.31f, 0.0f, 0.5f}, {1.13f, 1.7f, 0.3f}, {2.71f, 4.1f, 0.2f}}},
    {{{0.43f, 2.3f, 0.5f}, {1.37f, 0.6f, 0.3f}, {3.07f, 5.2f, 0.2f}}},
    {{{0.23f, 4.4f, 0.6f}, {0.97f, 3.1f, 0.3f}, {2.39f, 0.9f, 0.1f}}},
    {{{0.37f, 1.1f, 0.5f}, {1.21f, 2.9f, 0.3f}, {2.93f, 0.2f, 0.2f}}},
    {{{0.29f, 3.6f, 0.5f}, {1.07f, 5.9f, 0.3f}, {2.57f, 1.4f, 0.2f}}},
    {{{0.19f, 0.8f, 0.6f}, {0.83f, 4.7f, 0.3f}, {2.11f, 2.6f, 0.1f}}},
};
constexpr float kPositionScale = 0.1f;  // units at gain 1
constexpr float kRotationScale = 1.0f;  // degrees at gain 1

}  // namespace

NoiseOffsets SampleCameraNoise(float time, float amplitudeGain) {
  if (amplitudeGain == 0) return {};
  const float p = kPositionScale * amplitudeGain;
  const float r = kRotationScale * amplitudeGain;
  return {{Evaluate(kChannels[0], time) * p, Evaluate(kChannels[1], time) * p, Evaluate(kChannels[2], time) * p},
          {Evaluate(kChannels[3], time) * r, Evaluate(kChannels[4], time) * r, Evaluate(kChannels[5], time) * r}};
}

}  // namespace engine
