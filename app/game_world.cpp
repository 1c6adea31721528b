/*
 * Builds an engine with the game started in it and hands both over as one owned object. A refused
 * configuration returns null before the services start, and the engine made for it is destroyed on
 * the way out.
 */
#include "app/game_world.h"

#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/services_start.h"

namespace app {

std::unique_ptr<GameWorld> GameWorld::Start(engine::EngineConfig config, const std::string& configFile, std::string& error) {
  // Plain new, because make_unique cannot reach the private constructor.
  std::unique_ptr<GameWorld> world(new GameWorld(std::move(config)));
  engine::Engine& engine = world->engine_;
  Orvane::GameUtils::RegisterServicesComponents(engine.components());
  Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
  Orvane::RegisterGameComponents(engine.components());
  world->runConfiguration_ = Orvane::GameUtils::LoadRunConfiguration(engine.resources(), configFile, error);
  if (!world->runConfiguration_) return nullptr;
  Orvane::GameUtils::StartServices(engine);
  world->gameScene_ = Orvane::StartGameScene(engine);
  return world;
}

}  // namespace app
