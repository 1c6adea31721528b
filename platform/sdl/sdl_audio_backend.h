#pragma once
// SdlAudioBackend: the engine's voices played by SDL2_mixer.
//
// A decoded clip plays on a mixer channel of its own. The channel loops a short silent chunk
// forever, and an effect registered on the channel overwrites that silence with the voice
// rendered by SdlAudioVoice (pitch by resampling, looping, seeking, pausing, ending). Gain is
// the channel's Mix_Volume, pan its Mix_SetPanning. Pause is the voice's, not Mix_Pause:
// SDL_mixer 2.6 stores SDL_GetTicks() as the channel's paused flag, so a pause within SDL's
// first millisecond would be lost; the voice's flag cannot be. Because the effect gets the
// voice as user data, no global state is needed: Mix_ChannelFinished (which has none) is
// not used, and a voice that reaches its end says so through SdlAudioVoice::ended().
// Update, once per frame on the main thread, then halts its channel and frees the slot.
//
// Streamed clips go to SDL_mixer's music stream (SdlAudioMusic); only one at a time.
//
// Channels: 32 to start with, doubled when all are busy, up to 256; past that a new sound is
// dropped with one log line (until a channel is free again).
//
// A clip that cannot be played (no channels, no rate, a cut frame, a missing music file) is
// refused with one log line; StartVoice still returns an id, of a voice that has already
// ended, so the caller treats it like any finished sound and does not retry every frame.

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_audio_levels.h"
#include "platform/sdl/sdl_audio_music.h"
#include "platform/sdl/sdl_audio_voice.h"

namespace platform {

class SdlAudioBackend;

/// The effect every decoded voice's channel carries: renders the SdlAudioVoice in `voice`
/// into `stream` (signed 16-bit stereo, `bytes` long). Called by SDL_mixer on the audio thread.
void SDLCALL RenderVoiceEffect(int channel, void* stream, int bytes, void* voice);

/// Opens the sound device; null and one log line when there is none, and the caller runs
/// without a backend (AudioSystem plays silent: sources keep their clocks, nothing sounds).
std::unique_ptr<SdlAudioBackend> OpenSdlAudio();

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;

  /// Halts every channel and the music, then closes the device.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// The AudioBackend contract (engine/audio/audio_backend.h); main thread only.
  engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                             const engine::VoiceParams& params) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoicePaused(engine::VoiceId voice, bool paused) override;
  void UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) override;
  void SeekVoice(engine::VoiceId voice, float seconds) override;

  /// Frees the channels (and the music) of voices that played to their end. Main thread, once per frame.
  void Update();
  /// While `held` (the window is minimised) every channel and the music stand still; released,
  /// they go on where they were. Music the game had paused itself stays paused. Main thread.
  void HoldOutput(bool held);
  /// True between HoldOutput(true) and HoldOutput(false).
  bool outputHeld() const { return held_; }

  /// Mixer channel playing `voice`, or -1 (ended, stopped, refused, or the music voice).
  int ChannelOf(engine::VoiceId voice) const;
  /// The decoded voice with `id`, or null once it ended; not retained.
  const SdlAudioVoice* FindVoice(engine::VoiceId id) const;
  /// True while `voice` is the music stream's voice and has not ended.
  bool IsMusic(engine::VoiceId voice) const { return voice != 0 && voice == musicId_ && music_; }
  /// Decoded voices holding a channel (sounding or paused), in channel order.
  std::vector<engine::VoiceId> voices() const;
  /// Channels allocated on the mixer so far.
  int channelCount() const { return static_cast<int>(channels_.size()); }

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  /// The silent chunk every channel loops; the voices' effect replaces what it plays.
  struct Carrier {
    std::vector<std::uint8_t> silence;  // the chunk's samples: kept as long as the chunk
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
  };
  struct Channel {
    engine::VoiceId id = 0;
    std::unique_ptr<SdlAudioVoice> voice;
    PanLevels pan;  // last sent, so unchanged pans cost no mixer call
  };

  friend std::unique_ptr<SdlAudioBackend> OpenSdlAudio();
  SdlAudioBackend(std::unique_ptr<SdlAudioDevice> device, Carrier carrier);

  engine::VoiceId StartMusic(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                             const engine::VoiceParams& params);
  engine::VoiceId StartOnChannel(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                 const engine::VoiceParams& params);
  /// A free channel, growing the mixer's count when all are busy; -1 when none can be had.
  int TakeFreeChannel();
  void ApplyLevels(int channel, const engine::VoiceParams& params, bool force);
  void FreeChannel(int channel);
  const Channel* FindChannel(engine::VoiceId voice) const;
  /// An id for a sound that was refused or had nothing to play: it names no voice.
  engine::VoiceId EndedVoice() { return nextId_++; }

  // Declared first so it is closed last, after the channels and the music have stopped.
  std::unique_ptr<SdlAudioDevice> device_;
  Carrier carrier_;
  std::vector<Channel> channels_;
  std::unique_ptr<SdlAudioMusic> music_;
  engine::VoiceId musicId_ = 0;
  engine::VoiceId nextId_ = 1;
  bool reportedFull_ = false;
  bool held_ = false;
  bool musicHeld_ = false;  // the hold paused the music, so the release resumes it
};

}  // namespace platform
