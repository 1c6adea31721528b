#pragma once
// AudioBackend: the sound device as the engine sees it: voices that play a clip, started,
// paused, stopped, and updated every frame with their gain, pitch and stereo pan. The
// platform implements it (SDL2_mixer on the desktop; HeadlessAudioBackend in tests); the
// engine's AudioSystem drives it from the AudioSources.
//
// A voice that reaches the end of a clip it does not loop ends by itself, as on a device;
// calls naming a voice that has ended (or never existed) do nothing.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Names one voice of one backend; 0 is never a voice.
using VoiceId = std::uint32_t;

struct VoiceParams {
  /// Linear gain, 0..1 (volume × distance attenuation × master volume).
  float gain = 1;
  /// Playback rate; 1 is the clip's own speed.
  float pitch = 1;
  /// Stereo position, -1 left .. +1 right.
  float pan = 0;
  bool loop = false;
  bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` (shared: the backend keeps it while the voice plays) at `startSeconds`.
  virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float startSeconds, const VoiceParams& params) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  /// New gain, pitch, pan and loop flag, applied from now on.
  virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
  /// Moves the play position, in seconds of the clip.
  virtual void SeekVoice(VoiceId voice, float seconds) = 0;
};

}  // namespace engine
