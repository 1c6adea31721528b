// splash-rider: plays the game in a window, or headless for tests, bots and benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/run_configuration.h"
#include "gameutils/root/services_start.h"
#include "platform/headless/headless_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }

  engine::EngineConfig config;
  config.seed = options->seed;
  config.dataFolder = engine::PrepareDataFolder(engine::DataFolderSourcesOfProcess(options->dataDir));
  engine::Engine engine(config);
  Orvane::GameUtils::RegisterServicesComponents(engine.components());
  Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
  Orvane::RegisterGameComponents(engine.components());
  // Kept for the whole run: every later load of the configuration shares these objects.
  const auto runConfiguration = Orvane::GameUtils::LoadRunConfiguration(engine.resources(), options->configFile, error);
  if (!runConfiguration) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  Orvane::GameUtils::StartServices(engine);
  const auto gameScene = Orvane::StartGameScene(engine);

  if (!options->headless) {
    engine::log::Info("the window front-end is not built yet; running headless (use --headless to silence this)");
  }
  platform::HeadlessPlatform headless(engine);
  if (options->frames) {
    headless.RunFrames(*options->frames);
  } else {
    headless.RunFor(options->seconds.value_or(options->headless ? 1.0 : 5.0));
  }
  engine.Quit();
  return 0;
}
