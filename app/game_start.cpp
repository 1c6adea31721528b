/*
 * Brings up the services and the game in an engine, in a fixed order: registrations,
 * configuration, services, scene. A refused configuration or sample returns before StartServices,
 * so a failure leaves no services started.
 */
#include "app/game_start.h"

#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/services_start.h"

namespace app {

std::optional<StartedGame> StartGame(engine::Engine& engine, const std::string& configFile, const std::string& sample,
                                     std::string& error) {
  Orvane::GameUtils::RegisterServicesComponents(engine.components());
  Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
  Orvane::RegisterGameComponents(engine.components());
  auto configuration = Orvane::GameUtils::LoadRunConfiguration(engine.resources(), configFile, error);
  if (!configuration) return std::nullopt;
  if (!sample.empty() && !Orvane::GameUtils::ForceTesterSample(*configuration, sample, error)) return std::nullopt;
  Orvane::GameUtils::StartServices(engine);
  std::shared_ptr<engine::Prefab> scene = Orvane::StartGameScene(engine);
  // A null scene still counts as a start; only the configuration and the sample can fail it.
  return StartedGame{std::move(*configuration), std::move(scene)};
}

}  // namespace app
