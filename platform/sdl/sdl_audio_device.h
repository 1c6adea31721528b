#pragma once
// SdlAudioDevice: the opened sound output: SDL's audio subsystem and SDL_mixer's device,
// 44.1 kHz, signed 16-bit stereo. The format is fixed (SDL converts for the hardware) so
// voices can render straight into the mixer's buffers. Closing it halts every channel and the
// music, so the owner must drop its chunks and music only after that, or before.
//
// SDL_mixer has one device per process; a second Open while one is open is refused.

#include <memory>

namespace platform {

class SdlAudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  /// Opens the default output with `mixChannels` channels; null and one log line when no
  /// device can be opened (the game then runs silent).
  static std::unique_ptr<SdlAudioDevice> Open(int mixChannels);
  /// Halts the mixer, closes it and releases SDL's audio subsystem.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// Frames per second of the mixer's stream.
  int sampleRate() const { return sampleRate_; }

 private:
  explicit SdlAudioDevice(int sampleRate) : sampleRate_(sampleRate) {}
  int sampleRate_;
};

}  // namespace platform
