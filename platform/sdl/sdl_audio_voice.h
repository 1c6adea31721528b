#pragma once
// SdlAudioVoice: one decoded clip being played, rendered straight into the device's stream.
//
// Pitch is resampling done on the fly: each output frame reads the clip at a cursor that
// moves by pitch × clipRate / deviceRate source frames, with linear interpolation between
// the two nearest frames. This one pass also converts the clip's rate to the device's, so
// pitch can change every frame (an engine revving) without a chunk per pitch or a restart.
// Mono clips go to both sides; clips with more than two channels keep their first two.
//
// Threads: Render runs on the audio thread (SDL_mixer's effect callback); the setters run on
// the main thread. They share only atomics, so neither side ever waits for the other. The
// clip is immutable and kept alive by the voice.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_backend.h"

namespace platform {

/// Why `clip` cannot be played as decoded PCM (empty when it can).
std::string WhyClipIsUnplayable(const engine::AudioClip& clip);

class SdlAudioVoice {
 public:
  /// `clip` must be playable (see WhyClipIsUnplayable); `deviceRate` in frames per second.
  SdlAudioVoice(std::shared_ptr<const engine::AudioClip> clip, int deviceRate, float startSeconds,
                const engine::VoiceParams& params);
  SdlAudioVoice(const SdlAudioVoice&) = delete;
  SdlAudioVoice& operator=(const SdlAudioVoice&) = delete;

  /// Fills `stereo` (interleaved left, right) with the next frames; silence once ended. Audio thread.
  void Render(std::span<std::int16_t> stereo);

  /// Playback rate from the next rendered frame, at most 16; 0 or less holds the voice silent.
  void SetPitch(float pitch);
  void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
  /// A paused voice renders silence and holds its place.
  void SetPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
  /// Moves to `seconds` of the clip (clamped); a voice that does not loop ends at once at the end.
  void Seek(float seconds);

  /// The pitch as clamped by SetPitch.
  float pitch() const { return pitch_.load(std::memory_order_relaxed); }
  /// Whether the voice wraps at the end of the clip.
  bool loop() const { return loop_.load(std::memory_order_relaxed); }
  /// Whether the voice is held (SetPaused).
  bool paused() const { return paused_.load(std::memory_order_relaxed); }
  /// True once a voice that does not loop has played its last frame.
  bool ended() const { return ended_.load(std::memory_order_acquire); }
  /// Seconds into the clip as of the last rendered frame (or the last seek not yet rendered).
  float positionSeconds() const;
  /// The clip played; alive as long as the voice.
  const engine::AudioClip& clip() const { return *clip_; }

 private:
  /// Takes a seek the main thread asked for, if any.
  void ApplyPendingSeek();
  /// The interpolated sample of clip channel `channel` at the cursor.
  float SampleAtCursor(int channel, bool loops) const;
  /// Moves the cursor one output frame; false when it ran off the end without looping.
  bool AdvanceCursor(double step, bool loops);
  double FramesFor(float seconds) const;

  std::shared_ptr<const engine::AudioClip> clip_;
  const std::int64_t frames_;
  const double clipToDevice_;  // source frames per output frame at pitch 1
  double cursor_ = 0;          // audio thread only, in source frames
  std::atomic<float> pitch_;
  std::atomic<bool> loop_;
  std::atomic<bool> paused_{false};
  std::atomic<bool> ended_{false};
  std::atomic<double> pendingSeek_{-1};  // source frames; negative: none
  std::atomic<double> published_{0};     // cursor_ as the main thread may read it
};

}  // namespace platform
