/*
 * Renders voices straight into buffers, with no sound device, and compares exact samples. A voice
 * walks through its clip in steps of clipRate / deviceRate × pitch, blends neighbouring frames,
 * and writes silence once it has ended or while it is held. Position carries over from one Render
 * to the next, so the order of renders, seeks and setting changes within a test matters. The
 * helpers build clips whose output shows which frame was read.
 */
#include "platform/sdl/sdl_audio_voice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Clips made at this same rate advance one frame per output frame at pitch 1, which makes the
// expected values whole clip frames.
constexpr int kDeviceRate = 44100;

std::shared_ptr<engine::AudioClip> MonoClip(int rate, std::vector<std::int16_t> samples) {
  return std::make_shared<engine::AudioClip>("clip", rate, 1, std::move(samples));
}

// Frame k holds the value k (mono): output values name the clip frame they came from.
std::shared_ptr<engine::AudioClip> RampClip(int rate, int frames) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
  // A value equals its frame number only up to 32767. The 44100-frame ramp goes beyond that, and
  // the test using it reads frames 0, 11025 and 22050.
  for (int k = 0; k < frames; ++k) samples[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k);
  return MonoClip(rate, std::move(samples));
}

// Renders `frames` stereo frames and returns the interleaved samples.
std::vector<std::int16_t> Render(SdlAudioVoice& voice, int frames) {
  // Filled with -1 so that a sample Render leaves unwritten shows up as sound instead of passing
  // for silence.
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, -1);
  voice.Render(out);
  return out;
}

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& stereo) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

// Looks at the left side only and counts non-zero samples, so a clip measured with it must not
// contain zeros of its own.
int SoundingFrames(const std::vector<std::int16_t>& stereo) {
  int n = 0;
  for (std::size_t i = 0; i < stereo.size(); i += 2) n += stereo[i] != 0 ? 1 : 0;
  return n;
}

TEST(SdlAudioVoice, ClipsThatCannotPlayAreNamedWithTheReason) {
  EXPECT_EQ(WhyClipIsUnplayable(engine::AudioClip("ok", 44100, 2, {1, 2, 3, 4})), "");
  // An empty clip is not damaged and gives no reason; a voice made from it has simply ended from
  // the start.
  EXPECT_EQ(WhyClipIsUnplayable(engine::AudioClip("empty", 44100, 1, {})), "");
  EXPECT_NE(WhyClipIsUnplayable(engine::AudioClip("mute", 44100, 0, {1, 2})).find("0 channels"), std::string::npos);
  EXPECT_NE(WhyClipIsUnplayable(engine::AudioClip("rate", 0, 1, {1, 2})).find("sample rate"), std::string::npos);
  EXPECT_NE(WhyClipIsUnplayable(engine::AudioClip("cut", 44100, 2, {1, 2, 3})).find("cut"), std::string::npos);
}

// How long a clip sounds on the device: its frames × deviceRate / (clipRate × pitch).
TEST(SdlAudioVoice, PitchAndClipRateSetHowManyDeviceFramesTheClipLasts) {
  struct Case {
    int clipRate;
    float pitch;
    int clipFrames, expectedFrames;
  };
  // For example, 11025 Hz at pitch 0.5 steps 0.125 clip frames at a time, so 100 frames last 800.
  // At pitch 1.5, 99 frames last 66.
  const Case cases[] = {
      {44100, 1, 100, 100}, {44100, 2, 100, 50},  {44100, 0.5f, 100, 200},
      {22050, 1, 100, 200}, {11025, 0.5f, 100, 800}, {44100, 1.5f, 99, 66},
  };
  for (const Case& c : cases) {
    SdlAudioVoice voice(MonoClip(c.clipRate, std::vector<std::int16_t>(static_cast<std::size_t>(c.clipFrames), 1000)),
                        kDeviceRate, 0, {.pitch = c.pitch});
    // Longer than the longest case, 800 frames, so each voice reaches its end within this one
    // render.
    const auto out = Render(voice, 1000);
    EXPECT_EQ(SoundingFrames(out), c.expectedFrames) << c.clipRate << " Hz at pitch " << c.pitch;
    EXPECT_TRUE(voice.ended());
  }
}

TEST(SdlAudioVoice, ResamplesByLinearInterpolationAndEndsInSilence) {
  // Half the device rate means steps of 0.5: output frame 1 lies midway between 0 and 1000 and
  // gives 500. Frame 7, at 3.5, has no right neighbour and repeats 3000; frame 8, at 4, is past
  // the end.
  SdlAudioVoice voice(MonoClip(22050, {0, 1000, 2000, 3000}), kDeviceRate, 0, {});
  const auto out = Render(voice, 10);
  const std::vector<std::int16_t> expected = {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000,
                                              2500, 2500, 3000, 3000, 3000, 3000, 0, 0, 0, 0};
  EXPECT_EQ(out, expected);  // mono on both sides; the last frame holds rather than falling to 0
  EXPECT_TRUE(voice.ended());
}

TEST(SdlAudioVoice, StereoKeepsItsSidesAndWiderClipsKeepTheFirstTwo) {
  SdlAudioVoice stereo(std::make_shared<engine::AudioClip>("s", kDeviceRate, 2, std::vector<std::int16_t>{100, -100}),
                       kDeviceRate, 0, {});
  EXPECT_EQ(Render(stereo, 1), (std::vector<std::int16_t>{100, -100}));
  SdlAudioVoice wide(std::make_shared<engine::AudioClip>("w", kDeviceRate, 3, std::vector<std::int16_t>{7, 8, 9}),
                     kDeviceRate, 0, {});
  // The third channel's 9 is dropped, not mixed into the other two.
  EXPECT_EQ(Render(wide, 1), (std::vector<std::int16_t>{7, 8}));
}

TEST(SdlAudioVoice, LoopingPlaysPastTheClipLengthUntilTheLoopIsTurnedOff) {
  SdlAudioVoice voice(RampClip(kDeviceRate, 100), kDeviceRate, 0, {.loop = true});
  // 350 frames are three laps of 100 plus 50, which leaves the voice at frame 50.
  const auto looped = Left(Render(voice, 350));
  for (int k = 0; k < 350; ++k) ASSERT_EQ(looped[static_cast<std::size_t>(k)], k % 100) << "frame " << k;
  EXPECT_FALSE(voice.ended());
  EXPECT_FLOAT_EQ(voice.positionSeconds(), 50.0f / kDeviceRate);

  voice.SetLoop(false);  // finishes the lap it is in
  const auto last = Left(Render(voice, 100));
  // From frame 50, fifty frames remain: index 49 is the clip's last frame, 99, and index 50 is
  // already silence.
  EXPECT_EQ(last[49], 99);
  EXPECT_EQ(last[50], 0);
  EXPECT_EQ(SoundingFrames(Render(voice, 10)), 0);
  EXPECT_TRUE(voice.ended());
}

TEST(SdlAudioVoice, StartsAndSeeksToAPlaceInTheClip) {
  const auto clip = RampClip(kDeviceRate, 44100);
  SdlAudioVoice voice(clip, kDeviceRate, 0.5f, {});
  // 0.5 s × 44100 is frame 22050. Seeks are absolute too, so the frame rendered here does not
  // shift the next one.
  EXPECT_EQ(Left(Render(voice, 1))[0], 22050);
  voice.Seek(0.25f);
  EXPECT_FLOAT_EQ(voice.positionSeconds(), 0.25f);
  EXPECT_EQ(Left(Render(voice, 1))[0], 11025);
  voice.Seek(-3);  // clamped to the start
  EXPECT_EQ(Left(Render(voice, 1))[0], 0);
}

TEST(SdlAudioVoice, SeekingToTheEndEndsAVoiceAtOnceUnlessItLoops) {
  const auto clip = RampClip(kDeviceRate, 100);
  SdlAudioVoice once(clip, kDeviceRate, 0, {});
  // Seconds, not frames: 100 frames last about 2 ms, so 10 is far past the end.
  once.Seek(10);
  EXPECT_TRUE(once.ended());
  SdlAudioVoice looping(clip, kDeviceRate, 0, {.loop = true});
  looping.Seek(10);
  EXPECT_FALSE(looping.ended());
  EXPECT_EQ(Left(Render(looping, 1))[0], 0);  // the end of a loop is its start
  SdlAudioVoice empty(MonoClip(kDeviceRate, {}), kDeviceRate, 0, {.loop = true});
  // Looping cannot keep an empty clip going, as there is no lap to repeat.
  EXPECT_TRUE(empty.ended());
}

TEST(SdlAudioVoice, PauseAndPitchZeroHoldSilentInPlace) {
  SdlAudioVoice voice(RampClip(kDeviceRate, 100), kDeviceRate, 0, {.pitch = 0, .loop = true});
  EXPECT_EQ(SoundingFrames(Render(voice, 50)), 0);
  // The ramp's frame 0 is itself 0, so silence alone would not prove the voice held still; the
  // position does.
  EXPECT_FLOAT_EQ(voice.positionSeconds(), 0);
  voice.SetPitch(2);  // applies from the next render
  EXPECT_EQ(Left(Render(voice, 3)), (std::vector<std::int16_t>{0, 2, 4}));
  voice.SetPaused(true);
  EXPECT_EQ(SoundingFrames(Render(voice, 50)), 0);
  voice.SetPaused(false);
  // Carries on from 4 in steps of 2: the 50 frames rendered during the pause did not move the
  // position.
  EXPECT_EQ(Left(Render(voice, 2)), (std::vector<std::int16_t>{6, 8}));
}

TEST(SdlAudioVoice, AbsurdPitchesStayFinite) {
  SdlAudioVoice voice(RampClip(kDeviceRate, 100), kDeviceRate, 0, {.loop = true});
  // The same voice takes each pitch in turn, so a position spoilt by one would carry over into the
  // next check.
  for (float pitch : {1e30f, INFINITY, NAN, -5.0f}) {
    voice.SetPitch(pitch);
    Render(voice, 64);
    EXPECT_TRUE(std::isfinite(voice.positionSeconds())) << pitch;
    // Pitch is capped at 16. A NaN left in place would fail here as well, since comparisons with
    // NaN are false.
    EXPECT_LE(voice.pitch(), 16) << pitch;
  }
}

}  // namespace
}  // namespace platform
