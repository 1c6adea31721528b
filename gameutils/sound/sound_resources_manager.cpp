/*
 * Fills both clip maps during Awake, so SoundManager's later lookups only read them.
 */
#include "gameutils/sound/sound_resources_manager.h"

namespace Orvane::GameUtils {

void SoundResourcesManager::Awake() {
  AResourcesManager::Awake();
  effects = LoadDictionary<engine::AudioClip>(EFFECTS_FOLDER);
  musics = LoadDictionary<engine::AudioClip>(MUSICS_FOLDER);
}

}  // namespace Orvane::GameUtils
