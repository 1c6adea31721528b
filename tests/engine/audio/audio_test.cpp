/*
 * Plays sources through a headless platform and checks that each source's own clock and state
 * agree with the voice on the device. Play marks the source as playing at once, but its voice
 * starts at the end of the next Step, so a clip has advanced one frame less than the number of
 * frames run. Stopping and deactivating take the voice away without another Step. The tests share
 * a fixture holding the engine, the platform and one source with a one-second clip.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"

namespace engine {
namespace {

// A clip of exactly `seconds` at 1000 samples per second, mono.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, 1000, 1, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000)));
}

TEST(DistanceAttenuation, LinearAndLogarithmicRolloff) {
  struct Case {
    RolloffMode mode;
    float distance, expected;
  };
  // With min 2 and max 10, linear gain is (10 - d) / 8 held to 0..1, so d = 6 gives 0.5.
  // Logarithmic gain is 2 / d with d held to 2..10, so 8 gives 0.25.
  const Case cases[] = {
      {RolloffMode::Linear, 0.5f, 1},   {RolloffMode::Linear, 2, 1},     {RolloffMode::Linear, 6, 0.5f},
      {RolloffMode::Linear, 10, 0},     {RolloffMode::Linear, 50, 0},    {RolloffMode::Logarithmic, 1, 1},
      {RolloffMode::Logarithmic, 4, 0.5f}, {RolloffMode::Logarithmic, 8, 0.25f},
      {RolloffMode::Logarithmic, 10, 0.2f}, {RolloffMode::Logarithmic, 80, 0.2f},  // flat beyond max
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DistanceAttenuation(c.mode, c.distance, 2, 10), c.expected)
        << static_cast<int>(c.mode) << " at " << c.distance;
}

// Frames of 0.25 s so clip positions are exact binary fractions.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    source = engine.scene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Clip("engine", 1.0f));
  }
  // Looks the voice up by clip on each call, so it is null before the first Step and after the
  // clip ends. A paused voice is still found.
  const platform::HeadlessVoice* Voice() { return platform.audio().FindPlaying(*source->clip()); }

  Engine engine;
  // Must stay below engine: members are built in declaration order and this one is constructed
  // from engine.
  platform::HeadlessPlatform platform{engine, {.frameSeconds = 0.25}};
  AudioSource* source = nullptr;
};

TEST_F(AudioFixture, TimeAdvancesWithTheDeviceAndStopsAtTheEnd) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  platform.Step();  // started at the end of this frame
  ASSERT_NE(Voice(), nullptr);
  EXPECT_FLOAT_EQ(source->time(), 0);
  source->SetPitch(2);
  platform.Step();  // the device played this frame at pitch 1; the new pitch applies from now
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  EXPECT_FLOAT_EQ(Voice()->position, source->time());
  EXPECT_FLOAT_EQ(Voice()->params.pitch, 2);
  // Pitch 2 uses 0.5 s of clip per frame: 0.25 + 0.5 = 0.75. The next frame would reach 1.25, past
  // the 1 s end.
  platform.Step();
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  EXPECT_FLOAT_EQ(Voice()->position, source->time());
  platform.Step();
  EXPECT_FLOAT_EQ(source->time(), 0);  // ran past the end: stopped on both sides
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(platform.audio().voices().empty());
}

TEST_F(AudioFixture, LoopingWrapsAndPauseHoldsEverything) {
  source->SetLoop(true);
  source->Play();
  // The first frame just starts the voice and the other five play, so 1.25 s wraps to 0.25 in the
  // 1 s clip.
  platform.RunFrames(6);  // 1.25 s of playing
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  EXPECT_FLOAT_EQ(Voice()->position, 0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Voice()->paused);
  platform.RunFrames(4);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  platform.Step();
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_FLOAT_EQ(Voice()->position, 0.5f);
  source->Stop();
  EXPECT_TRUE(platform.audio().voices().empty());
}

TEST_F(AudioFixture, AudioRunsInRealTimeWhenTheGameIsFrozen) {
  engine.time().SetTimeScale(0);
  source->Play();
  // One starting frame and two playing frames make 0.5 s, although scaled game time stands still.
  platform.RunFrames(3);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioFixture, OneShotsLayerOnTopWithTheirOwnVolume) {
  auto splash = Clip("splash", 0.5f);
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(splash, 0.5f);
  platform.Step();
  ASSERT_EQ(platform.audio().voices().size(), 2u);
  // A one-shot's volume multiplies the source's: 0.8 × 0.5 = 0.4. The main clip keeps 0.8.
  EXPECT_FLOAT_EQ(platform.audio().FindPlaying(*splash)->params.gain, 0.4f);
  EXPECT_FLOAT_EQ(Voice()->params.gain, 0.8f);
  platform.RunFrames(2);
  EXPECT_EQ(platform.audio().FindPlaying(*splash), nullptr);  // the one-shot ended by itself
  EXPECT_NE(Voice(), nullptr);
}

TEST_F(AudioFixture, DistanceToTheListenerSetsGainAndPan) {
  auto* listener = engine.scene().CreateGameObject("Camera")->AddComponent<AudioListener>();
  source->SetSpatialBlend(1);
  source->SetRolloffMode(RolloffMode::Linear);
  source->SetMinDistance(2);
  source->SetMaxDistance(10);
  source->transform().SetPosition({6, 0, 0});  // to the listener's right, halfway out
  source->Play();
  platform.Step();
  // Linear rolloff at 6 gives (10 - 6) / (10 - 2) = 0.5.
  EXPECT_FLOAT_EQ(Voice()->params.gain, 0.5f);
  EXPECT_FLOAT_EQ(Voice()->params.pan, 1);
  source->SetSpatialBlend(0.5f);
  platform.Step();
  // Half the spatial blend mixes the flat gain 1 with the distance gain 0.5, which gives 0.75.
  EXPECT_FLOAT_EQ(Voice()->params.gain, 0.75f);
  listener->SetEnabled(false);  // nobody hears in 3D: plain 2D sound
  platform.Step();
  EXPECT_FLOAT_EQ(Voice()->params.gain, 1);
  EXPECT_FLOAT_EQ(Voice()->params.pan, 0);
}

TEST_F(AudioFixture, MissingClipsAreLoggedAndDisablingStops) {
  LogCapture log;
  auto* silent = engine.scene().CreateGameObject("Silent")->AddComponent<AudioSource>();
  silent->Play();
  silent->PlayOneShot(nullptr);
  // One problem from Play without a clip and one from the null one-shot.
  EXPECT_EQ(log.Problems(), 2);
  EXPECT_FALSE(silent->isPlaying());

  source->SetPlayOnAwake(true);
  source->SetEnabled(false);
  source->SetEnabled(true);  // playOnAwake plays on enable
  platform.Step();
  EXPECT_NE(Voice(), nullptr);
  source->gameObject().SetActive(false);
  EXPECT_TRUE(platform.audio().voices().empty());
}

}  // namespace
}  // namespace engine
