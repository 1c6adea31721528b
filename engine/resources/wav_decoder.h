#pragma once
// WAV decoding: RIFF files with PCM (8, 16, 24 or 32 bits) or 32-bit float samples, turned
// into 16-bit interleaved samples. Every length in the file is checked against the bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved by channel
};

/// Decodes a whole WAV file; nullopt with `error` set (one line) when it is not a WAV we read.
std::optional<DecodedAudio> DecodeWav(std::string_view bytes, std::string& error);

}  // namespace engine
