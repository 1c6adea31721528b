/*
 * Decodes a WAV file held in memory into 16-bit samples. DecodeWav walks the chunks once, checks
 * the format chunk through ReadFormat and remembers where the sample data lies, then converts
 * sample by sample with DecodeSample. Because conversion waits until the walk is over, the two
 * chunks may come in either order. DecodeSample and the size arithmetic rely on ReadFormat having
 * limited the bit depths and channel counts.
 */
#include "engine/resources/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Bytes are combined by hand as little-endian, so the result does not depend on the host's byte
// order. The caller must ensure that four bytes exist at the offset.
std::uint32_t ReadU32(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
}

std::uint16_t ReadU16(std::string_view b, std::size_t at) {
  auto u = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
  return static_cast<std::uint16_t>(u(0) | (u(1) << 8));
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

std::optional<Format> ReadFormat(std::string_view chunk, std::string& error) {
  if (chunk.size() < 16) return error = "WAV format chunk too short", std::nullopt;
  Format f;
  f.tag = ReadU16(chunk, 0);
  f.channels = ReadU16(chunk, 2);
  // The cap keeps the conversion to int from turning negative: 0xFFFFFFFF becomes 1048576.
  f.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(chunk, 4), 1u << 20));
  f.bits = ReadU16(chunk, 14);
  // An extensible header keeps the real tag in the first two bytes of its sub-format, at offset
  // 24, hence the need for 26 bytes.
  if (f.tag == kFormatExtensible && chunk.size() >= 26) f.tag = ReadU16(chunk, 24);
  const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == kFormatFloat && f.bits == 32;
  if (!pcm && !flt) return error = "WAV encoding not supported (PCM 8/16/24/32 bits or float 32)", std::nullopt;
  if (f.channels < 1 || f.channels > 8 || f.sampleRate < 1) return error = "WAV format out of range", std::nullopt;
  return f;
}

std::int16_t DecodeSample(std::string_view data, std::size_t at, const Format& f) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[at + i]); };
  switch (f.bits) {
    // 8-bit WAV is unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    case 8: return static_cast<std::int16_t>((static_cast<int>(byte(0)) - 128) * 256);
    case 16: return static_cast<std::int16_t>(ReadU16(data, at));
    // The lowest byte is dropped: 56 34 12 (0x123456) gives 0x1234.
    case 24: return static_cast<std::int16_t>(byte(1) | (byte(2) << 8));
    default: break;
  }
  if (f.tag == kFormatFloat) {
    float v;
    const std::uint32_t raw = ReadU32(data, at);
    std::memcpy(&v, &raw, sizeof v);
    if (!std::isfinite(v)) v = 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  }
  return static_cast<std::int16_t>(ReadU32(data, at) >> 16);
}

}  // namespace

std::optional<DecodedAudio> DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return error = "not a WAV file (no RIFF/WAVE header)", std::nullopt;
  std::optional<Format> format;
  std::string_view data;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    // A length past the end is cut to what is left, so a truncated file still yields the samples
    // it has.
    const std::size_t size = std::min<std::size_t>(ReadU32(bytes, at + 4), bytes.size() - at - 8);
    const std::string_view chunk = bytes.substr(at + 8, size);
    if (id == "fmt ") {
      format = ReadFormat(chunk, error);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      data = chunk;
      haveData = true;
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return error = "WAV file has no format chunk", std::nullopt;
  if (!haveData) return error = "WAV file has no data chunk", std::nullopt;
  const std::size_t bytesPerSample = static_cast<std::size_t>(format->bits / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format->channels);
  // Whole frames only: 10 bytes of 16-bit stereo make 2 frames, so 4 samples, and the last 2 bytes
  // are dropped.
  const std::size_t count = data.size() / frameBytes * static_cast<std::size_t>(format->channels);
  DecodedAudio out{format->sampleRate, format->channels, {}};
  out.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) out.samples[i] = DecodeSample(data, i * bytesPerSample, *format);
  return out;
}

}  // namespace engine
