#pragma once
// AudioClip: decoded sound (16-bit PCM, interleaved) or, for long music, the path of a file
// that the platform streams.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  /// Decoded samples, interleaved by channel.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
      : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Length in seconds.
  float length() const {
    return sampleRate_ > 0 && channels_ > 0
               ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_ * channels_)
               : streamLength_;
  }
  /// File on disk for streamed clips (music); empty for decoded ones.
  const std::string& streamPath() const { return streamPath_; }
  void SetStream(std::string path, float lengthSeconds) {
    streamPath_ = std::move(path);
    streamLength_ = lengthSeconds;
  }

 private:
  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  std::vector<std::int16_t> samples_;
  std::string streamPath_;
  float streamLength_ = 0;
};

}  // namespace engine
