// splash-rider: plays the game in a window, or headless for tests, bots and benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#ifdef SR_HAVE_SDL
#include "platform/sdl/fixture_scene.h"
#include "platform/sdl/sdl_platform.h"
#endif

namespace {

int RunHeadless(engine::Engine& engine, const app::Options& options) {
  platform::HeadlessPlatform headless(engine);
  if (options.frames) {
    headless.RunFrames(*options.frames);
  } else {
    headless.RunFor(options.seconds.value_or(1.0));
  }
  engine.Quit();
  return 0;
}

#ifdef SR_HAVE_SDL
int RunWindowed(engine::Engine& engine, const app::Options& options) {
  platform::SdlConfig config;
  config.window.vsync = options.vsync;
  config.window.hidden = !options.screenshot.empty();
  config.fonts.regular = options.fontDir + "/DejaVuSans.ttf";
  config.fonts.bold = options.fontDir + "/DejaVuSans-Bold.ttf";
  std::string error;
  bool noDisplay = false;
  auto window = platform::SdlPlatform::Open(engine, config, error, noDisplay);
  if (!window) {
    std::fprintf(stderr, "splash-rider: %s; run with --headless to play without a window\n", error.c_str());
    return 2;
  }
  // Until the game scene lands, the window shows the fixture scene.
  platform::BuildFixtureScene(engine, {.fullUi = true});
  platform::RunLimits limits;
  limits.seconds = options.seconds;
  limits.frames = options.frames;
  if (!options.screenshot.empty()) {
    limits.screenshotAt = options.at.value_or(0.0);
    limits.screenshotPath = options.screenshot;
  }
  int code = window->Run(limits);
  engine.Quit();
  return code;
}
#endif

}  // namespace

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
  if (options->headless) return RunHeadless(engine, *options);
#ifdef SR_HAVE_SDL
  return RunWindowed(engine, *options);
#else
  engine::log::Info("this build has no window front-end; running headless");
  return RunHeadless(engine, *options);
#endif
}
