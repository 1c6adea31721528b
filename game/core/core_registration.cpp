/*
 * Hands one component registry to the shared bases and then to each core class's own Register, so
 * a single call here makes the whole set creatable from data.
 */
#include "game/core/core_registration.h"

#include "bases/shared_bases_registration.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/game_music.h"
#include "game/core/map.h"
#include "game/core/resources_manager.h"

namespace Orvane {

void RegisterGameCoreComponents(engine::ComponentRegistry& registry) {
  RegisterSharedBaseComponents(registry);
  DataManager::Register(registry);
  Game::Register(registry);
  GameMusic::Register(registry);
  Map::Register(registry);
  ResourcesManager::Register(registry);
}

}  // namespace Orvane
