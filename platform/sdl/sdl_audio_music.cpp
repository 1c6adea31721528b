/*
 * Plays a streamed clip through SDL_mixer's music calls, which act on one stream for the whole
 * process. Start loads the file, sets the volume and goes through PlayFrom, which Update uses
 * again when the loop flag changes. Since the destructor halts whatever that stream is playing, an
 * old voice must be gone before the next one starts.
 */
#include "platform/sdl/sdl_audio_music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "platform/sdl/sdl_audio_levels.h"

namespace platform {

std::unique_ptr<SdlAudioMusic> SdlAudioMusic::Start(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                                                    const engine::VoiceParams& params) {
  MusicPtr music(Mix_LoadMUS(clip->streamPath().c_str()));
  if (!music) {
    engine::log::Warning("audio: cannot stream \"" + clip->streamPath() + "\" (" + Mix_GetError() +
                         "); the music stays silent");
    return nullptr;
  }
  std::unique_ptr<SdlAudioMusic> voice(new SdlAudioMusic(std::move(clip), std::move(music), params.loop));
  Mix_VolumeMusic(MixVolumeFor(params.gain));
  // On failure the voice is destroyed here, which halts the stream and frees the music.
  if (!voice->PlayFrom(std::isfinite(startSeconds) ? std::max(0.0f, startSeconds) : 0.0f)) return nullptr;
  return voice;
}

SdlAudioMusic::SdlAudioMusic(std::shared_ptr<const engine::AudioClip> clip, MusicPtr music, bool loop)
    : clip_(std::move(clip)), music_(std::move(music)), loop_(loop) {}

SdlAudioMusic::~SdlAudioMusic() {
  // Mix_FreeMusic halts a playing stream too; halting first keeps the order explicit.
  Mix_HaltMusic();
}

bool SdlAudioMusic::PlayFrom(double seconds) {
  const int loops = loop_ ? -1 : 0;
  // A fade of 0 ms is no fade; this call is used because it takes a start position.
  if (Mix_FadeInMusicPos(music_.get(), loops, 0, seconds) == 0) return true;
  // Formats that cannot seek refuse a start position: play from the beginning rather than not at all.
  if (seconds > 0 && Mix_PlayMusic(music_.get(), loops) == 0) return true;
  engine::log::Warning("audio: cannot play \"" + clip_->streamPath() + "\" (" + Mix_GetError() + ")");
  return false;
}

void SdlAudioMusic::Update(const engine::VoiceParams& params) {
  Mix_VolumeMusic(MixVolumeFor(params.gain));
  if (params.loop == loop_) return;
  loop_ = params.loop;
  // Read before PlayFrom restarts the stream; a negative answer, meaning unknown, starts from 0.
  const double position = Mix_GetMusicPosition(music_.get());
  PlayFrom(position > 0 ? position : 0);
  // The restart leaves the stream running, so a paused voice has to be paused again.
  if (paused_) Mix_PauseMusic();
}

void SdlAudioMusic::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}

void SdlAudioMusic::Seek(float seconds) {
  const double target = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
  if (Mix_SetMusicPosition(target) == 0 || seekFailureLogged_) return;
  seekFailureLogged_ = true;
  engine::log::Warning("audio: \"" + clip_->streamPath() + "\" cannot seek (" + Mix_GetError() + ")");
}

bool SdlAudioMusic::ended() const { return Mix_PlayingMusic() == 0; }

}  // namespace platform
