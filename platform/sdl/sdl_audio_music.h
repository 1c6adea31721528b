#pragma once
// SdlAudioMusic: a streamed clip (AudioClip::streamPath()) played by SDL_mixer's music
// stream, which decodes the file as it plays instead of holding it in memory.
//
// SDL_mixer has a single music stream, so one music voice plays at a time; starting another
// ends the first. The stream has a gain but no pitch and no pan: music plays at its own
// speed, centred, whatever the source asks. A change of the loop flag restarts the stream at
// its current position, since SDL_mixer fixes the loop count when playback starts.

#include <SDL_mixer.h>

#include <memory>

#include "engine/audio/audio_backend.h"

namespace platform {

class SdlAudioMusic {
 public:
  /// Opens the file and starts it at `startSeconds`; null and one log line when it cannot.
  static std::unique_ptr<SdlAudioMusic> Start(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                              const engine::VoiceParams& params);
  /// Halts the stream.
  ~SdlAudioMusic();
  SdlAudioMusic(const SdlAudioMusic&) = delete;
  SdlAudioMusic& operator=(const SdlAudioMusic&) = delete;

  /// Applies gain and loop; pitch and pan are not available on the music stream.
  void Update(const engine::VoiceParams& params);
  void SetPaused(bool paused);
  /// Moves to `seconds`; logs once when the file's format cannot seek.
  void Seek(float seconds);
  /// True once the stream played to its end (paused music has not ended).
  bool ended() const;
  /// The streamed clip; alive as long as the music.
  const engine::AudioClip& clip() const { return *clip_; }

 private:
  struct FreeMusic {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };
  using MusicPtr = std::unique_ptr<Mix_Music, FreeMusic>;

  SdlAudioMusic(std::shared_ptr<const engine::AudioClip> clip, MusicPtr music, bool loop);
  /// Starts the stream at `seconds`; false with one log line when SDL_mixer refuses.
  bool PlayFrom(double seconds);

  std::shared_ptr<const engine::AudioClip> clip_;
  MusicPtr music_;
  bool loop_;
  bool paused_ = false;
  bool seekFailureLogged_ = false;
};

}  // namespace platform
