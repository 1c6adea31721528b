/*
 * Turns float gain and pan into the mixer's integers: input is made finite and in range first,
 * then scaled and rounded.
 */
#include "platform/sdl/sdl_audio_levels.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float ClampedOrZero(float value, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

std::uint8_t Level(float fraction) { return static_cast<std::uint8_t>(std::lround(std::min(1.0f, fraction) * 255)); }

}  // namespace

int MixVolumeFor(float gain) {
  return static_cast<int>(std::lround(ClampedOrZero(gain, 0, 1) * MIX_MAX_VOLUME));
}

// Pan 0.5 gives left 0.5 * 255, rounded to 128, and right 1.5, capped to 255.
PanLevels PanLevelsFor(float pan) {
  const float p = ClampedOrZero(pan, -1, 1);
  return {Level(1 - p), Level(1 + p)};
}

}  // namespace platform
