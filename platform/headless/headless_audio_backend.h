#pragma once
// HeadlessAudioBackend: a sound device without sound. It keeps exactly the state a real
// device would show: which voices exist, whether they are paused, their gain, pitch, pan and
// loop flag, and their position in the clip, advanced by Advance(seconds) × pitch, wrapping
// when looping and ending the voice at the end of the clip otherwise.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace platform {

struct HeadlessVoice {
  engine::VoiceId id = 0;
  std::shared_ptr<const engine::AudioClip> clip;
  engine::VoiceParams params;
  bool paused = false;
  /// Seconds into the clip.
  float position = 0;
};

class HeadlessAudioBackend final : public engine::AudioBackend {
 public:
  engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                             const engine::VoiceParams& params) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoicePaused(engine::VoiceId voice, bool paused) override;
  void UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) override;
  void SeekVoice(engine::VoiceId voice, float seconds) override;

  /// Plays `seconds` of real time (the headless platform calls it once per frame).
  void Advance(float seconds);
  /// Voices that are sounding or paused, oldest first.
  const std::vector<HeadlessVoice>& voices() const { return voices_; }
  /// The voice with `id`, or null once it ended.
  const HeadlessVoice* Find(engine::VoiceId id) const;
  /// The newest voice playing `clip`, or null.
  const HeadlessVoice* FindPlaying(const engine::AudioClip& clip) const;

 private:
  HeadlessVoice* FindMutable(engine::VoiceId id);

  std::vector<HeadlessVoice> voices_;
  engine::VoiceId nextId_ = 1;
};

}  // namespace platform
