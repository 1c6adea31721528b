#pragma once
// The game started in an engine as the program starts it: the services' and the game's
// components and asset loaders registered, the run's configuration loaded (with the command
// line's overlay and tester's sample), the services' root, then the game's scene. Benchmarks
// that play the real game start it the same way.

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/root/run_configuration.h"

namespace app {

/// What a started game holds for the whole run: every later load of the configuration and
/// every instance of the scene share these objects.
struct StartedGame {
  Orvane::GameUtils::RunConfiguration configuration;
  std::shared_ptr<engine::Prefab> scene;  // null when the scene is missing (logged)
};

/// Starts the game in `engine`, which has just been made. `configFile` (--config) and
/// `sample` (--sample) may be empty. nullopt with one line in `error` when the overlay or the
/// sample is refused; nothing of the game is in the scene then.
std::optional<StartedGame> StartGame(engine::Engine& engine, const std::string& configFile, const std::string& sample,
                                     std::string& error);

}  // namespace app
