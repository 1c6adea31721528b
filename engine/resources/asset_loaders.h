#pragma once
// The loaders of the engine's own asset types, registered by every Resources at creation:
//   TextAsset (.json .txt .csv, the bytes as text), JsonAsset (.json, parsed),
//   Texture (.png through stb_image, RGBA8), Sprite (.png: the whole texture, which is shared
//   with Load<Texture> of the same path), AudioClip (.wav decoded; .ogg decoded through
//   stb_vorbis, or streamed from disk when it lies below kStreamedAudioFolder),
//   Font (.ttf, the bytes, checked to be a TrueType or OpenType file).

#include <string_view>

namespace engine {

class Resources;

/// Ogg clips below this folder are music: the platform streams them instead of decoding.
inline constexpr std::string_view kStreamedAudioFolder = "Sounds/Musics/";

/// Registers the loaders listed above.
void RegisterBuiltInLoaders(Resources& resources);

}  // namespace engine
