/*
 * Checks how engine gain and pan become mixer volume and side levels, including values out of
 * range and NaN.
 */
#include "platform/sdl/sdl_audio_levels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(SdlAudioLevels, GainMapsOntoTheMixerVolumeClamped) {
  // Gain scales to 128 and is clamped, so 2 stays at 128; NaN becomes silence.
  const std::pair<float, int> cases[] = {{0, 0}, {0.5f, 64}, {1, 128}, {0.25f, 32}, {2, 128}, {-1, 0}, {NAN, 0}};
  for (const auto& [gain, volume] : cases) EXPECT_EQ(MixVolumeFor(gain), volume) << gain;
}

TEST(SdlAudioLevels, PanIsABalanceThatKeepsTheCentreAtFullLevel) {
  // Only the side turned away from fades: pan 0.5 leaves left at 127.5, rounded to 128. NaN counts
  // as centre.
  const std::pair<float, PanLevels> cases[] = {
      {0, {255, 255}},   {1, {0, 255}},     {-1, {255, 0}},  {0.5f, {128, 255}},
      {-0.5f, {255, 128}}, {3, {0, 255}}, {NAN, {255, 255}},
  };
  for (const auto& [pan, levels] : cases) {
    const PanLevels got = PanLevelsFor(pan);
    EXPECT_EQ(got, levels) << pan << " gave " << int(got.left) << ", " << int(got.right);
  }
}

}  // namespace
}  // namespace platform
