#pragma once
// GameWorld: the engine with the game and its publisher services started in it, as every
// front-end of the program runs it: the services' and the game's components registered, the
// run's configuration loaded (and kept: every later load shares its objects), the services
// started, then the game's scene.

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/root/run_configuration.h"

namespace app {

class GameWorld {
 public:
  /// Makes the engine from `config` and starts the game in it; `configFile` (may be empty) is
  /// laid over the services' configuration. Null with one line in `error` when that fails.
  static std::unique_ptr<GameWorld> Start(engine::EngineConfig config, const std::string& configFile, std::string& error);

  engine::Engine& engine() { return engine_; }

 private:
  explicit GameWorld(engine::EngineConfig config) : engine_(std::move(config)) {}

  // Member order is lifetime: the scene's assets and the configuration go before the engine.
  engine::Engine engine_;
  std::optional<Orvane::GameUtils::RunConfiguration> runConfiguration_;
  std::shared_ptr<engine::Prefab> gameScene_;
};

}  // namespace app
