#pragma once
// SoundResourcesManager: every clip of "Sounds/Effects" and "Sounds/Musics", keyed by clip
// name (the file name without extension), loaded once at creation. The engine reads WAV
// (PCM or float) and Ogg Vorbis clips.

#include <map>
#include <memory>
#include <string>

#include "bases/a_resources_manager.h"
#include "engine/audio/audio_clip.h"

namespace Orvane::GameUtils {

class SoundResourcesManager : public AResourcesManager {
 public:
  static constexpr const char* EFFECTS_FOLDER = "Sounds/Effects";
  static constexpr const char* MUSICS_FOLDER = "Sounds/Musics";

  /// Registry base step, then loads the effects and then the musics.
  void Awake() override;

  /// Effect clips by name (shared with the resource cache).
  std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  /// Music clips by name.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;
};

}  // namespace Orvane::GameUtils
