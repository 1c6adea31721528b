#pragma once
// AudioSource: plays clips from a place in the world.
//
// Play starts the clip from the beginning (again, if it was playing); PlayOneShot layers
// another clip on top without touching the main one; Pause and UnPause hold and resume
// everything the source plays; Stop ends it all. Time is the main clip's position in seconds:
// it advances with the audio clock (real time × pitch; see AudioSystem), wraps when looping
// and stops at the end otherwise. isPlaying is true while the main clip or a one-shot is
// sounding and the source is not paused. Disabling the source stops it; enabling it plays
// the clip when playOnAwake is set.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry;

class AudioSource final : public Component {
 public:
  static void Register(ComponentRegistry& registry);

  /// Shared with the resource cache.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = Clamp01(v); }
  float pitch() const { return pitch_; }
  /// Negative pitches are treated as 0.
  void SetPitch(float p) { pitch_ = p > 0 ? p : 0; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  /// 0: 2D (no distance effect), 1: fully 3D.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float b) { spatialBlend_ = Clamp01(b); }
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetMinDistance(float d) { minDistance_ = d > 0 ? d : 0; }
  void SetMaxDistance(float d) { maxDistance_ = d > 0 ? d : 0; }
  RolloffMode rolloffMode() const { return rolloffMode_; }
  void SetRolloffMode(RolloffMode m) { rolloffMode_ = m; }

  /// Plays the clip from the start; logs and does nothing without a clip.
  void Play();
  /// Plays `clip` once at volume × volumeScale alongside the main clip (shared; kept while
  /// it plays). Null clips are logged and ignored.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Seconds into the main clip (0 when it is not playing).
  float time() const { return main_ ? main_->time : 0; }
  /// Moves the main clip to `seconds` (clamped to the clip).
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float time = 0;
    float pitch = 1;     // the pitch last sent: what the device played the past frame at
    VoiceId id = 0;      // 0 until the backend has started it
    bool fresh = true;   // started since the last step: does not advance yet
  };
  /// One frame of the audio clock (AudioSystem::Update).
  void Step(float seconds, const ListenerPose& listener, float masterVolume, AudioBackend* backend);
  /// Advances a voice; false once it has played to its end.
  bool Advance(Voice& voice, float seconds, bool loops) const;
  VoiceParams ParamsFor(const Voice& voice, bool loops, const ListenerPose& listener, float masterVolume) const;
  void Send(Voice& voice, const VoiceParams& params, AudioBackend* backend) const;
  void StopVoice(Voice& voice) const;
  /// The voices must start again (new backend).
  void ForgetBackendVoices();
  AudioBackend* Backend() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  RolloffMode rolloffMode_ = RolloffMode::Logarithmic;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace engine
