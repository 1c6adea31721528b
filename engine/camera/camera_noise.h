#pragma once
// Camera noise: a hand-held shake made of a few sines per axis at unrelated frequencies, so
// it never visibly repeats, is smooth at any frame rate and is the same in every run.

#include "engine/math/vec.h"

namespace engine {

struct NoiseOffsets {
  Vec3 position;  // in the camera's own axes, world units
  Vec3 rotation;  // Euler degrees
};

/// Offsets at `time` seconds of noise time, scaled by `amplitudeGain` (0 gives none).
/// At gain 1 positions stay within about 0.1 units and angles within about 1 degree.
NoiseOffsets SampleCameraNoise(float time, float amplitudeGain);

}  // namespace engine
