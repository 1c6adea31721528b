/*
 * Plays clips through the SDL_mixer backend and compares two views of the result: the backend's
 * own voices, channels and music flag, and what the Mix_ functions report. Clips with samples take
 * mixer channels, while streamed clips share the single music stream. A voice that runs out keeps
 * its channel until Update collects it, whereas StopVoice frees it at once. The mixer is global to
 * the process, so one device must close before the next can open. Refused clips still give a
 * non-zero id, which later calls can name without effect.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using engine::VoiceParams;

// The sample count is frames times channels: 0.5 s of mono gives 22050 samples. The level is
// constant and not zero, so it differs from silence.
std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds, int channels = 1) {
  const auto samples = static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels);
  return std::make_shared<engine::AudioClip>(name, 44100, channels, std::vector<std::int16_t>(samples, 1000));
}

// A canonical 16-bit PCM WAV file, which SDL_mixer can stream as music.
void WriteWav(const std::filesystem::path& path, int frames) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
  // A stereo frame of 16-bit samples takes 4 bytes, so 44100 frames make 176400 bytes.
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 4;
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make the 36. Integers are written in host byte order, which
  // fits RIFF on a little-endian machine.
  std::fwrite("RIFF", 1, 4, f), u32(36 + bytes), std::fwrite("WAVEfmt ", 1, 8, f);
  // In order: format chunk size, PCM, two channels, sample rate, bytes per second, bytes per frame
  // and bits per sample. They must agree with `bytes` above and the samples below.
  u32(16), u16(1), u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
  std::fwrite("data", 1, 4, f), u32(bytes);
  const std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2, 500);
  std::fwrite(samples.data(), 2, samples.size(), f);
  std::fclose(f);
}

// Holds an open device for the length of one test. A test that needs the device closed at its
// start has to use plain TEST instead.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  static std::unique_ptr<SdlAudioBackend> Open() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; this covers a run by hand
    return OpenSdlAudio();
  }
  void SetUp() override {
    backend = Open();
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override { backend.reset(); }

  std::unique_ptr<SdlAudioBackend> backend;
  const std::shared_ptr<engine::AudioClip> clip = Clip("blip", 0.5f);
};

TEST_F(SdlAudioBackendTest, AVoiceStartsOnAChannelWithItsLevelsAndStopFreesIt) {
  const engine::VoiceId id = backend->StartVoice(clip, 0, {.gain = 0.5f, .pitch = 1.25f, .loop = true});
  const int channel = backend->ChannelOf(id);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Playing(channel), 1);
  // A volume of -1 only reads the level. Gain 0.5 of the mixer's 128 is 64; the update to 0.25
  // below gives 32.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  ASSERT_NE(backend->FindVoice(id), nullptr);
  EXPECT_FLOAT_EQ(backend->FindVoice(id)->pitch(), 1.25f);
  EXPECT_TRUE(backend->FindVoice(id)->loop());

  backend->UpdateVoice(id, {.gain = 0.25f, .pitch = 0.5f, .pan = -1, .loop = false});
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  EXPECT_FLOAT_EQ(backend->FindVoice(id)->pitch(), 0.5f);
  EXPECT_FALSE(backend->FindVoice(id)->loop());

  // The channel's sound is the voice rendered by its effect (the chunk itself is silence).
  EXPECT_NE(Mix_UnregisterEffect(channel, RenderVoiceEffect), 0);
  backend->StopVoice(id);
  EXPECT_EQ(Mix_Playing(channel), 0);
  EXPECT_EQ(backend->ChannelOf(id), -1);
  EXPECT_EQ(backend->FindVoice(id), nullptr);
  // A stopped voice is gone for good: calls naming it touch nothing.
  backend->SetVoicePaused(id, true);
  backend->UpdateVoice(id, {.gain = 1});
  backend->SeekVoice(id, 0.1f);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, APausedVoiceKeepsItsChannelUntilResumed) {
  const engine::VoiceId id = backend->StartVoice(clip, 0, {});
  const int channel = backend->ChannelOf(id);
  backend->SetVoicePaused(id, true);
  EXPECT_TRUE(backend->FindVoice(id)->paused());
  backend->Update();
  EXPECT_EQ(backend->ChannelOf(id), channel);  // paused is not ended
  // Mix_Playing counts a paused channel as playing too, so the pause itself is read from the
  // voice.
  EXPECT_EQ(Mix_Playing(channel), 1);
  backend->SetVoicePaused(id, false);
  EXPECT_FALSE(backend->FindVoice(id)->paused());
}

TEST_F(SdlAudioBackendTest, AVoiceThatReachedItsEndFreesItsChannelAtTheNextUpdate) {
  // Two voices on the same clip get separate positions, so seeking one does not move the other.
  const engine::VoiceId looping = backend->StartVoice(clip, 0, {.loop = true});
  const engine::VoiceId once = backend->StartVoice(clip, 0, {});
  const int channel = backend->ChannelOf(once);
  backend->SeekVoice(looping, clip->length());  // a loop wraps round
  backend->SeekVoice(once, clip->length());     // nothing left to play
  ASSERT_TRUE(backend->FindVoice(once)->ended());
  EXPECT_EQ(Mix_Playing(channel), 1);  // the mixer learns it at the frame's update

  backend->Update();
  EXPECT_EQ(Mix_Playing(channel), 0);
  EXPECT_EQ(backend->FindVoice(once), nullptr);
  EXPECT_NE(backend->FindVoice(looping), nullptr);
  EXPECT_EQ(backend->ChannelOf(backend->StartVoice(clip, 0, {})), channel);  // the slot is reused

  // Started at its end: an id, but nothing to play and no channel taken.
  const engine::VoiceId late = backend->StartVoice(clip, 5, {});
  EXPECT_NE(late, 0u);
  EXPECT_EQ(backend->ChannelOf(late), -1);
}

TEST_F(SdlAudioBackendTest, ChannelsGrowWithDemandUpToTheCapThenDropWithOneLine) {
  engine::LogCapture log;
  std::vector<engine::VoiceId> voices;
  // Eight more than the initial channels forces one growth step, which doubles the count rather
  // than adding eight.
  for (int i = 0; i < SdlAudioBackend::kInitialChannels + 8; ++i) voices.push_back(backend->StartVoice(clip, 0, {.loop = true}));
  EXPECT_EQ(backend->channelCount(), 2 * SdlAudioBackend::kInitialChannels);
  // Passing -1 asks SDL_mixer for its channel count without changing it, so the backend's own
  // number is checked against the real one.
  EXPECT_EQ(Mix_AllocateChannels(-1), backend->channelCount());
  while (static_cast<int>(voices.size()) < SdlAudioBackend::kMaxChannels)
    voices.push_back(backend->StartVoice(clip, 0, {.loop = true}));
  // Covers the voices started before the growth as well: allocating more channels must not cost
  // them theirs.
  for (engine::VoiceId id : voices) ASSERT_GE(backend->ChannelOf(id), 0);
  EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kMaxChannels);
  EXPECT_EQ(log.Problems(), 0);

  // With each channel looping, none can free itself. Both starts fail, but the warning is logged
  // once, not once per dropped sound.
  EXPECT_EQ(backend->ChannelOf(backend->StartVoice(clip, 0, {})), -1);
  EXPECT_EQ(backend->ChannelOf(backend->StartVoice(clip, 0, {})), -1);
  EXPECT_EQ(log.Count("channels are busy"), 1);

  // Any freed channel makes room again at the cap, without the count growing.
  backend->StopVoice(voices[3]);
  EXPECT_GE(backend->ChannelOf(backend->StartVoice(clip, 0, {})), 0);
  EXPECT_EQ(backend->channelCount(), SdlAudioBackend::kMaxChannels);
}

TEST_F(SdlAudioBackendTest, DamagedClipsAreRefusedWithOneLineAndNothingPlays) {
  struct Case {
    engine::AudioClip clip;
    const char* why;
  };
  // No channels, no sample rate, and three samples that cannot be split into whole stereo frames.
  const Case cases[] = {
      {{"mute", 44100, 0, {1, 2, 3}}, "0 channels"},
      {{"norate", 0, 1, {1, 2, 3}}, "sample rate"},
      {{"cut", 44100, 2, {1, 2, 3}}, "cut"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the counts below cover one refusal only.
    engine::LogCapture log;
    const engine::VoiceId id = backend->StartVoice(std::make_shared<engine::AudioClip>(c.clip), 0, {});
    EXPECT_NE(id, 0u) << c.clip.name();
    EXPECT_EQ(backend->FindVoice(id), nullptr) << c.clip.name();
    EXPECT_EQ(log.Problems(), 1) << log.Joined();
    EXPECT_EQ(log.Count(c.why), 1) << log.Joined();
    EXPECT_EQ(log.Count(c.clip.name()), 1) << log.Joined();
  }
  engine::LogCapture log;
  // A null clip has no name to report, but is still a single logged problem and not a crash.
  backend->StartVoice(nullptr, 0, {});
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, StreamedClipsPlayOnTheMusicStream) {
  engine::testing::TempFolder folder;
  // 44100 frames at 44100 Hz last one second, in line with the 1 passed to SetStream.
  WriteWav(folder / "theme.wav", 44100);
  auto theme = std::make_shared<engine::AudioClip>();
  theme->SetStream((folder / "theme.wav").string(), 1);
  auto other = std::make_shared<engine::AudioClip>();
  other->SetStream((folder / "theme.wav").string(), 1);

  const engine::VoiceId id = backend->StartVoice(theme, 0.25f, {.gain = 0.25f, .loop = true});
  EXPECT_TRUE(backend->IsMusic(id));
  // Music takes no mixer channel, so -1 here does not mean that the start failed; IsMusic tells
  // the two apart.
  EXPECT_EQ(backend->ChannelOf(id), -1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // The music volume uses the same scale as the channels: 0.25 of 128 is 32, and full gain is 128.
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  backend->UpdateVoice(id, {.gain = 1, .loop = true});
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);

  backend->SetVoicePaused(id, true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  backend->Update();
  EXPECT_TRUE(backend->IsMusic(id));  // paused music has not ended
  backend->SetVoicePaused(id, false);
  EXPECT_EQ(Mix_PausedMusic(), 0);

  const engine::VoiceId next = backend->StartVoice(other, 0, {.loop = true});
  EXPECT_FALSE(backend->IsMusic(id));  // one stream: the new music replaced it
  backend->StopVoice(id);              // a replaced voice is gone: this stops nothing
  // Still playing, so the stale id did not halt the stream that `next` now owns.
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  backend->StopVoice(next);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(backend->IsMusic(next));
}

TEST_F(SdlAudioBackendTest, AMissingMusicFileIsOneLineAndSilence) {
  engine::LogCapture log;
  auto missing = std::make_shared<engine::AudioClip>();
  missing->SetStream("/nonexistent/theme.ogg", 60);
  // The caller still gets an id, as with a damaged clip, so it needs no special handling for a
  // failed start.
  const engine::VoiceId id = backend->StartVoice(missing, 0, {.loop = true});
  EXPECT_NE(id, 0u);
  EXPECT_FALSE(backend->IsMusic(id));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_EQ(log.Count("/nonexistent/theme.ogg"), 1);
}

TEST_F(SdlAudioBackendTest, ASecondDeviceInTheSameProcessIsRefusedWithOneLine) {
  engine::LogCapture log;
  // The fixture's device is open at this point, so this call is the second one.
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_EQ(log.Count("already open"), 1);
  EXPECT_NE(backend->ChannelOf(backend->StartVoice(clip, 0, {})), -1);  // the first one is untouched
}

// Needs plain TEST: with the fixture's device open, the refusal would come from "already open" and
// not from the driver.
TEST(SdlAudioDevice, NoDeviceGivesNullAndOneLineThenTheNextOpenWorks) {
  const char* was = SDL_getenv("SDL_AUDIODRIVER");
  // Copied before the variable is overwritten, because the pointer from SDL_getenv may not outlive
  // that.
  const std::string previous = was ? was : "dummy";
  {
    engine::LogCapture log;
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(OpenSdlAudio(), nullptr);
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_EQ(log.Count("no sound device"), 1) << log.Joined();
  }
  SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  // The returned backend is a temporary, so the device closes again at the end of this statement.
  EXPECT_NE(OpenSdlAudio(), nullptr);  // the failed attempt left nothing half open
}

// The engine's sources drive the mixer: 3D gain reaches the channel, pause and stop follow.
TEST_F(SdlAudioBackendTest, AnAudioSourcePlaysThroughTheMixer) {
  engine::Engine engine;
  // The engine gets a plain pointer; the fixture keeps ownership.
  engine.audio().SetBackend(backend.get());
  engine.scene().CreateGameObject("Ears")->AddComponent<engine::AudioListener>();
  engine::GameObject* speaker = engine.scene().CreateGameObject("Speaker");
  speaker->transform().SetPosition({4, 0, 0});
  auto* source = speaker->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  source->SetSpatialBlend(1);  // logarithmic from 1 m: a quarter at 4 m
  source->Play();
  // The 3D level is worked out from the listener and source positions before the channel is read:
  // a quarter of 128 is the 32 expected below.
  engine.audio().Update(0.1f);
  ASSERT_EQ(backend->voices().size(), 1u);
  const engine::VoiceId id = backend->voices()[0];
  const int channel = backend->ChannelOf(id);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  EXPECT_TRUE(backend->FindVoice(id)->loop());

  source->Pause();
  // No Update lies between Pause and this check: the pause reaches the voice directly.
  EXPECT_TRUE(backend->FindVoice(id)->paused());
  source->UnPause();
  source->SetPitch(1.5f);
  engine.audio().Update(0.1f);
  EXPECT_FALSE(backend->FindVoice(id)->paused());
  EXPECT_FLOAT_EQ(backend->FindVoice(id)->pitch(), 1.5f);
  source->Stop();
  // Stop frees the channel at once too, without waiting for an Update.
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(backend->voices().empty());
  // Detaches the engine while the backend is still open, so neither teardown can reach the other
  // through a stale pointer.
  engine.audio().SetBackend(nullptr);
}

}  // namespace
}  // namespace platform
