/*
 * Renders a decoded clip at a variable pitch by stepping a fractional cursor through its frames.
 * The setters and Seek leave values in atomics; Render picks them up, moves the cursor and
 * publishes its position and the end of playback for the other thread to read. cursor_ itself
 * belongs to Render once the constructor is done. While frames are sampled the cursor stays in [0,
 * frames_), and ended_, once set, is not cleared.
 */
#include "platform/sdl/sdl_audio_voice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Beyond this the cursor skips most of the clip anyway; the cap keeps the cursor finite.
constexpr float kMaxPitch = 16;

// NaN fails the comparison and so becomes 0, which holds the voice.
float ClampPitch(float pitch) { return pitch > 0 ? std::min(pitch, kMaxPitch) : 0; }

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

}  // namespace

std::string WhyClipIsUnplayable(const engine::AudioClip& clip) {
  if (clip.channels() <= 0) return "it has " + std::to_string(clip.channels()) + " channels";
  if (clip.sampleRate() <= 0) return "its sample rate is " + std::to_string(clip.sampleRate());
  if (clip.samples().size() % static_cast<std::size_t>(clip.channels()) != 0)
    return "its last frame is cut (" + std::to_string(clip.samples().size()) + " samples for " +
           std::to_string(clip.channels()) + " channels)";
  return {};
}

SdlAudioVoice::SdlAudioVoice(std::shared_ptr<const engine::AudioClip> clip, int deviceRate, float startSeconds,
                             const engine::VoiceParams& params)
    : clip_(std::move(clip)),
      frames_(static_cast<std::int64_t>(clip_->samples().size()) / clip_->channels()),
      clipToDevice_(static_cast<double>(clip_->sampleRate()) / deviceRate),
      pitch_(ClampPitch(params.pitch)),
      loop_(params.loop) {
  Seek(startSeconds);
  // No other thread can see the voice yet, so cursor_ may be set here.
  ApplyPendingSeek();
}

double SdlAudioVoice::FramesFor(float seconds) const {
  const double frames = std::isfinite(seconds) ? static_cast<double>(seconds) * clip_->sampleRate() : 0.0;
  return std::clamp(frames, 0.0, static_cast<double>(frames_));
}

void SdlAudioVoice::SetPitch(float pitch) { pitch_.store(ClampPitch(pitch), std::memory_order_relaxed); }

void SdlAudioVoice::Seek(float seconds) {
  double target = FramesFor(seconds);
  if (target >= static_cast<double>(frames_)) {
    // Nothing is left to play: a voice that does not loop (or an empty clip) is over.
    if (!loop() || frames_ == 0) {
      ended_.store(true, std::memory_order_release);
      return;
    }
    target = 0;
  }
  published_.store(target, std::memory_order_relaxed);
  // A later seek overwrites one not yet taken, so the newest wins.
  pendingSeek_.store(target, std::memory_order_release);
}

void SdlAudioVoice::ApplyPendingSeek() {
  const double target = pendingSeek_.exchange(-1, std::memory_order_acq_rel);
  if (target >= 0) cursor_ = target;
}

float SdlAudioVoice::positionSeconds() const {
  return static_cast<float>(published_.load(std::memory_order_relaxed) / clip_->sampleRate());
}

// At the last frame a looping clip blends into frame 0; otherwise the frame blends with itself. At
// cursor 2.25, with frames 2 and 3 holding 100 and 200, the result is 125.
float SdlAudioVoice::SampleAtCursor(int channel, bool loops) const {
  const std::int64_t frame = static_cast<std::int64_t>(cursor_);
  std::int64_t next = frame + 1;
  if (next >= frames_) next = loops ? 0 : frame;
  const auto& samples = clip_->samples();
  const std::int64_t channels = clip_->channels();
  const float a = samples[static_cast<std::size_t>(frame * channels + channel)];
  const float b = samples[static_cast<std::size_t>(next * channels + channel)];
  return a + (b - a) * static_cast<float>(cursor_ - static_cast<double>(frame));
}

bool SdlAudioVoice::AdvanceCursor(double step, bool loops) {
  cursor_ += step;
  const double length = static_cast<double>(frames_);
  if (cursor_ < length) return true;
  if (!loops) return false;
  // A step can be longer than the clip, so subtracting the length once is not enough: length 3,
  // cursor 2.5 and step 8 give 10.5, which wraps to 1.5.
  cursor_ = std::fmod(cursor_, length);
  return true;
}

void SdlAudioVoice::Render(std::span<std::int16_t> stereo) {
  ApplyPendingSeek();
  const float pitch = pitch_.load(std::memory_order_relaxed);
  const bool loops = loop_.load(std::memory_order_relaxed);
  // A 22050 Hz clip on a 44100 Hz device at pitch 2 steps 0.5 * 2 = 1 frame.
  const double step = pitch * clipToDevice_;
  const int rightChannel = clip_->channels() > 1 ? 1 : 0;
  const bool held = pitch <= 0 || paused();
  bool over = ended();
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    if (over || held) {
      stereo[i] = stereo[i + 1] = 0;
      continue;
    }
    stereo[i] = ToSample(SampleAtCursor(0, loops));
    stereo[i + 1] = ToSample(SampleAtCursor(rightChannel, loops));
    // Once the clip runs out, the rest of this buffer is filled with silence.
    over = !AdvanceCursor(step, loops);
  }
  published_.store(cursor_, std::memory_order_relaxed);
  if (over) ended_.store(true, std::memory_order_release);
}

}  // namespace platform
