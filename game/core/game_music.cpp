/*
 * Passes the song and volume set in data to the sound manager when the component starts; changing
 * either field afterwards has no effect on the music from here.
 */
#include "game/core/game_music.h"

#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/sound/sound_manager.h"

namespace Orvane {

void GameMusic::Start() {
  GameUtils::OVManager* root = OVMANAGER.Get();
  if (GameUtils::SoundManager* sound = root ? root->soundManager() : nullptr) sound->PlayMusic(song, volume);
}

void GameMusic::Register(engine::ComponentRegistry& registry) {
  registry.Register<GameMusic>("GameMusic").Field("song", &GameMusic::song).Field("volume", &GameMusic::volume);
}

}  // namespace Orvane
