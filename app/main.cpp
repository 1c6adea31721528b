// splash-rider: plays the game in a window, or headless for tests, bots and benchmarks.
//
// Start-up, in order: the command line; the data folder; the log file inside it; what the
// device is; the engine, with the services' components and the run's configuration; then the
// chosen front-end runs until it stops, and the engine's quit hooks run (saves committed)
// before the process exits.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/device/linux_probe.h"
#include "engine/device/log_file.h"
#include "engine/engine.h"
#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/run_configuration.h"
#include "gameutils/root/services_start.h"
#include "platform/headless/headless_platform.h"
#ifdef SR_HAVE_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace {

// The log file of this run, attached to the log from construction to destruction. Without a
// data folder the log goes to stderr alone.
class RunLogFile {
 public:
  explicit RunLogFile(const std::filesystem::path& dataFolder)
      : file_(dataFolder.empty() ? nullptr : engine::OpenLogFileIn(dataFolder)) {
    if (file_) engine::log::AddSink(file_.get());
  }
  ~RunLogFile() {
    if (file_) engine::log::RemoveSink(file_.get());
  }
  RunLogFile(const RunLogFile&) = delete;
  RunLogFile& operator=(const RunLogFile&) = delete;

  /// A line for the file alone: the run's own record, kept off the terminal.
  void Record(const std::string& line) {
    if (file_) file_->Write(engine::LogLevel::Info, line);
  }

 private:
  std::unique_ptr<engine::FileLogSink> file_;
};

std::string DescribeDevice(const engine::DeviceInfo& d) {
  return d.productName + " " + d.appVersion + " on " + d.model + ", " + d.operatingSystem + ", " + d.processorName +
         " x" + std::to_string(d.processorCount) + ", " + std::to_string(d.memoryMb) + " MB, language " + d.language;
}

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
platform::SdlConfig WindowConfigFor(const app::Options& options) {
  platform::SdlConfig config;
  config.window.vsync = options.vsync;
  config.window.hidden = !options.screenshot.empty();
  config.fonts.regular = options.fontDir + "/DejaVuSans.ttf";
  config.fonts.bold = options.fontDir + "/DejaVuSans-Bold.ttf";
  return config;
}

platform::RunLimits RunLimitsFor(const app::Options& options) {
  platform::RunLimits limits;
  limits.seconds = options.seconds;
  limits.frames = options.frames;
  if (!options.screenshot.empty()) {
    limits.screenshotAt = options.at.value_or(0.0);
    limits.screenshotPath = options.screenshot;
  }
  return limits;
}

int RunWindowed(engine::Engine& engine, const app::Options& options) {
  std::string error;
  bool noDisplay = false;
  auto window = platform::SdlPlatform::Open(engine, WindowConfigFor(options), error, noDisplay);
  if (!window) {
    if (noDisplay) error += "; to play without a screen run 'splash-rider --headless'";
    engine::log::Error("splash-rider: " + error);
    return 2;
  }
  int code = window->Run(RunLimitsFor(options));
  // While the window and the sound device are still there, so quit hooks can use them.
  engine.Quit();
  return code;
}
#endif

int Run(engine::Engine& engine, const app::Options& options) {
  if (options.headless) return RunHeadless(engine, options);
#ifdef SR_HAVE_SDL
  return RunWindowed(engine, options);
#else
  engine::log::Info("this build has no window front-end; running headless");
  return RunHeadless(engine, options);
#endif
}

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

  const std::filesystem::path dataFolder =
      engine::PrepareDataFolder(engine::DataFolderSourcesOfProcess(options->dataDir));
  RunLogFile logFile(dataFolder);
  const engine::DeviceInfo device = engine::CollectDeviceInfo(engine::LinuxProbe{}, dataFolder);
  logFile.Record(DescribeDevice(device));

  engine::EngineConfig config;
  config.seed = options->seed;
  config.dataFolder = dataFolder;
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

  const int code = Run(engine, *options);
  logFile.Record("splash-rider: quit (exit code " + std::to_string(code) + ")");
  return code;
}
