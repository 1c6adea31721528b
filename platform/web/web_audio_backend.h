#pragma once
// WebAudioBackend: the engine's voices on the page's Web Audio context. A voice is a buffer
// source through a gain and a stereo panner; decoded clips become an AudioBuffer once (kept
// while the clip lives), streamed clips (music) are decoded by the browser from the module's
// packaged file. Web Audio cannot pause a source: pausing remembers the position and resuming
// starts a new source there, as seeking does. A voice that reaches the end of a clip it does
// not loop ends by itself.
//
// Browsers start the context suspended until the page is touched, clicked or typed in; it is
// resumed at the first such event (until then the game plays silent), and held while the page
// is hidden.

#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace platform {

class WebAudioBackend final : public engine::AudioBackend {
 public:
  WebAudioBackend();
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip, float startSeconds,
                             const engine::VoiceParams& params) override;
  void StopVoice(engine::VoiceId voice) override;
  void SetVoicePaused(engine::VoiceId voice, bool paused) override;
  void UpdateVoice(engine::VoiceId voice, const engine::VoiceParams& params) override;
  void SeekVoice(engine::VoiceId voice, float seconds) override;
  /// Silences the output while `held` (the page is hidden) without touching the voices.
  void HoldOutput(bool held);

 private:
  int BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);

  engine::VoiceId nextVoice_ = 1;
  int nextBuffer_ = 1;
  // Clips with a buffer on the JavaScript side, kept alive so their address names only them.
  std::map<const engine::AudioClip*, std::pair<std::shared_ptr<const engine::AudioClip>, int>> buffers_;
};

}  // namespace platform
