/*
 * Loads the game's scene and instantiates its roots, handing the loaded prefab back for the caller
 * to hold.
 */
#include "game/game_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"

namespace Orvane {

std::shared_ptr<engine::Prefab> StartGameScene(engine::Engine& engine) {
  auto scene = engine.resources().Load<engine::Prefab>(GAME_SCENE);
  // A prefab that loads but creates no object counts as a failure too.
  if (!scene || scene->InstantiateAll(engine).empty()) {
    engine::log::Error(std::string("the game's scene ") + GAME_SCENE + " did not load; nothing to play");
    return nullptr;
  }
  return scene;
}

}  // namespace Orvane
