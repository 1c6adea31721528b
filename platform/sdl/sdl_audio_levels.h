#pragma once
// How the engine's linear gain and stereo pan map onto SDL_mixer's integer controls.
//
// Pan is a balance, not a constant-power law: centred is full level on both sides (so a 2D
// sound plays at exactly its gain) and moving right lowers only the left side, down to
// silence at +1. This is what Mix_SetPanning expects for "centred" (255, 255).

#include <cstdint>

namespace platform {

/// Mixer volume (0..MIX_MAX_VOLUME) for a gain of 0..1; outside values are clamped, non-finite ones are 0.
int MixVolumeFor(float gain);

struct PanLevels {
  std::uint8_t left = 255;
  std::uint8_t right = 255;
  bool operator==(const PanLevels&) const = default;
};

/// Mix_SetPanning levels for a pan of -1 (left) .. +1 (right), clamped; non-finite is centred.
PanLevels PanLevelsFor(float pan);

}  // namespace platform
