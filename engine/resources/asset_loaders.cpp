/*
 * Turns the bytes of an asset file into the engine's typed assets. RegisterBuiltInLoaders ties
 * each loader to an asset type and its extensions; a loader that rejects its file returns null and
 * leaves the reason in `error`. Sprites go back through Resources for their texture, while audio
 * branches by extension and folder. Buffers allocated by the stb libraries are copied into vectors
 * and released before the asset is built.
 */
#include "engine/resources/asset_loaders.h"

#define STB_VORBIS_HEADER_ONLY  // Debian's libstb holds the implementation
#include <stb_image.h>
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/resources/wav_decoder.h"
#include "engine/ui/font.h"

namespace engine {
namespace {

const unsigned char* Bytes(const AssetFile& file) { return reinterpret_cast<const unsigned char*>(file.bytes.data()); }
int ByteCount(const AssetFile& file) { return static_cast<int>(file.bytes.size()); }

// Takes the bytes as they are, with no check of their content, so this loader never reports an
// error.
std::shared_ptr<TextAsset> LoadText(const AssetFile& file, Resources&, std::string&) {
  return std::make_shared<TextAsset>(TextAsset{std::string(file.name()), file.bytes});
}

std::shared_ptr<JsonAsset> LoadJson(const AssetFile& file, Resources&, std::string& error) {
  auto asset = std::make_shared<JsonAsset>();
  asset->name = file.name();
  if (!ParseJsonText(file.bytes, asset->document, error)) return nullptr;
  return asset;
}

std::shared_ptr<Texture> LoadTexture(const AssetFile& file, Resources&, std::string& error) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb return four channels whatever the file holds, so the size below uses 4;
  // `channels` receives the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(Bytes(file), ByteCount(file), &width, &height, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = std::string("not a readable image (") + (why ? why : "unknown") + ")";
    return nullptr;
  }
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  std::vector<std::uint8_t> rgba(pixels, pixels + size);
  stbi_image_free(pixels);
  auto texture = std::make_shared<Texture>(width, height, std::move(rgba));
  texture->SetName(std::string(file.name()));
  return texture;
}

std::shared_ptr<Sprite> LoadSprite(const AssetFile& file, Resources& resources, std::string& error) {
  // Asks for the same path as a Texture, so the sprite does no decoding itself and fails whenever
  // its texture does.
  auto texture = resources.TryLoad<Texture>(file.path, error);
  if (!texture) return nullptr;
  return Sprite::WholeTexture(std::move(texture), std::string(file.name()));
}

std::shared_ptr<AudioClip> LoadWav(const AssetFile& file, std::string& error) {
  auto decoded = DecodeWav(file.bytes, error);
  if (!decoded) return nullptr;
  return std::make_shared<AudioClip>(std::string(file.name()), decoded->sampleRate, decoded->channels,
                                     std::move(decoded->samples));
}

std::shared_ptr<AudioClip> StreamOgg(const AssetFile& file, std::string& error) {
  int vorbisError = 0;
  stb_vorbis* v = stb_vorbis_open_memory(Bytes(file), ByteCount(file), &vorbisError, nullptr);
  if (!v) return error = "not a readable Ogg Vorbis file (error " + std::to_string(vorbisError) + ")", nullptr;
  // The decoder is opened only to prove that the data is Vorbis and to measure its length; no
  // samples are decoded here.
  const float seconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  // Zero rate, zero channels and no samples: the clip carries just the file path and the length
  // set below.
  auto clip = std::make_shared<AudioClip>(std::string(file.name()), 0, 0, std::vector<std::int16_t>{});
  clip->SetStream(file.filePath, seconds);
  return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(const AssetFile& file, std::string& error) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  // Returns the count per channel, or a negative number on failure, so 1000 stereo frames give
  // 2000 values to copy. The buffer comes from malloc and must go back through free.
  const int frames = stb_vorbis_decode_memory(Bytes(file), ByteCount(file), &channels, &rate, &samples);
  if (frames < 0 || !samples || channels < 1) {
    // Freeing null does nothing, so one branch serves every kind of failure.
    std::free(samples);
    return error = "not a readable Ogg Vorbis file", nullptr;
  }
  std::vector<std::int16_t> pcm(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(samples);
  return std::make_shared<AudioClip>(std::string(file.name()), rate, channels, std::move(pcm));
}

std::shared_ptr<AudioClip> LoadAudio(const AssetFile& file, Resources&, std::string& error) {
  // Tested before the folder, so a .wav below kStreamedAudioFolder is still decoded whole.
  if (file.extension == ".wav") return LoadWav(file, error);
  if (file.path.starts_with(kStreamedAudioFolder)) return StreamOgg(file, error);
  return DecodeOgg(file, error);
}

bool HasFontSignature(const std::string& b) {
  if (b.size() < 12) return false;
  const std::string_view tag(b.data(), 4);
  // The explicit length is needed because this tag begins with a zero byte; built from the literal
  // alone, the view would be empty.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "ttcf";
}

std::shared_ptr<Font> LoadFont(const AssetFile& file, Resources&, std::string& error) {
  if (!HasFontSignature(file.bytes)) return error = "not a TrueType or OpenType font", nullptr;
  return std::make_shared<Font>(Font{std::string(file.name()), file.filePath,
                                     std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end())});
}

}  // namespace

void RegisterBuiltInLoaders(Resources& resources) {
  // Extensions may repeat across types: .json serves text and parsed JSON, .png serves Texture and
  // Sprite, and the requested type decides which loader applies.
  resources.RegisterLoader<TextAsset>("TextAsset", {".json", ".txt", ".csv"}, LoadText);
  resources.RegisterLoader<JsonAsset>("JsonAsset", {".json"}, LoadJson);
  resources.RegisterLoader<Texture>("Texture", {".png"}, LoadTexture);
  resources.RegisterLoader<Sprite>("Sprite", {".png"}, LoadSprite);
  resources.RegisterLoader<AudioClip>("AudioClip", {".wav", ".ogg"}, LoadAudio);
  resources.RegisterLoader<Font>("Font", {".ttf"}, LoadFont);
}

}  // namespace engine
