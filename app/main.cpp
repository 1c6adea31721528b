// splash-rider: plays the game in a window, or headless for tests, bots and benchmarks.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "app/options.h"
#include "app/play_session.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/engine.h"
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
  if (!options->assetsDir.empty()) config.assetsRoot = options->assetsDir;
  engine::Engine engine(config);
  Orvane::GameUtils::RegisterServicesComponents(engine.components());
  app::RegisterGameComponents(engine);
  Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
  // Kept for the whole run: every later load of the configuration shares these objects.
  const auto runConfiguration = Orvane::GameUtils::LoadRunConfiguration(engine.resources(), options->configFile, error);
  if (!runConfiguration) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  Orvane::GameUtils::StartServices(engine);
  auto session = app::PlaySession::Open(*options, error);
  if (!session) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  app::LoadGameScene(engine);

  if (!options->headless) {
    engine::log::Info("the window front-end is not built yet; running headless (use --headless to silence this)");
  }
  platform::HeadlessPlatform headless(engine);
  const double seconds = options->seconds ? *options->seconds : session->DefaultSeconds(options->headless ? 1.0 : 5.0);
  // Whole frames, counted rather than summed so the frame count is exact.
  std::optional<std::int64_t> frameLimit = options->frames;
  if (!frameLimit) frameLimit = static_cast<std::int64_t>(std::ceil(seconds / headless.config().frameSeconds - 1e-9));
  bool limitReached = false;
  for (std::int64_t frame = 0;; ++frame) {
    limitReached = frame >= *frameLimit;
    if (limitReached || session->stopped()) break;
    session->BeforeFrame(engine);
    headless.Step();
    session->AfterFrame(engine);
  }
  const int code = session->Finish(engine, limitReached);
  engine.Quit();
  return code;
}
