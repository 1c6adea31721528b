// splash-rider: plays the game in a window, or headless for tests, bots and benchmarks.
//
// Start-up, in order: the command line, checked against the machine (option_checks.h), and the
// play session it asks for (script, trace); the data folder, named after the game's product
// (game/game_product.h, also handed to the engine); the log file inside it; the
// engine and what the device is (logged); the services' components and the run's
// configuration; then the chosen front-end runs until it stops, and the engine's quit hooks
// run (saves committed) before the process exits.
//
// SIGINT, SIGTERM and SIGHUP end the run as a closed window does: the frame loop stops before
// its next frame and the quit hooks run once, on the main thread, so saves are committed and
// the open analytics session is posted; the exit code is that of a closed window. A second
// signal ends the process at once. A signal the process was started with ignored
// (nohup, a background job) stays ignored; SIGQUIT keeps its core dump.

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_start.h"
#include "app/option_checks.h"
#include "app/options.h"
#include "engine/backends/desktop/desktop_backends.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/program_layout.h"
#include "engine/device/device_info.h"
#include "engine/engine.h"
#include "game/game_product.h"
#include "platform/headless/headless_platform.h"
#include "playtest/play_session.h"
#ifdef SR_HAVE_SDL
#include "engine/core/shared_module.h"
#include "platform/sdl/sdl_module.h"
#endif

namespace {

// The signal that asked the run to stop, 0 until one did. Written only by the handler.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void RecordStopSignal(int signal) { stopSignal = signal; }

void CatchStopSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the handler runs once, so a second signal ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

bool StopRequested() { return stopSignal != 0; }

// The log file of this run, attached to the log from construction to destruction. Without a
// data folder the log goes to stderr alone.
class RunLogFile {
 public:
  RunLogFile(const std::filesystem::path& dataFolder, std::string_view fileName)
      : file_(dataFolder.empty() ? nullptr : engine::OpenLogFileIn(dataFolder, fileName)) {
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

// Headless: whole frames, counted rather than summed so the frame count is exact.
app::FrameLimits HeadlessLimitsFor(const app::Options& options, const playtest::PlaySession& session,
                                   const platform::HeadlessPlatform& headless) {
  const double seconds = options.seconds ? *options.seconds : session.OwnSeconds().value_or(1.0);
  return {.frames = options.frames.value_or(app::FramesIn(seconds, headless.config().frameSeconds))};
}

int RunHeadless(engine::Engine& engine, const app::Options& options, playtest::PlaySession& session) {
  platform::HeadlessPlatform headless(engine);
  app::FrameLoop loop(headless, engine, session, HeadlessLimitsFor(options, session, headless), StopRequested);
  loop.Run();
  const int code = session.Finish(engine, loop.limitReached());
  engine.Quit();
  return code;
}

#ifdef SR_HAVE_SDL
bool TakesScreenshots(const app::Options& options) {
  return !options.screenshot.empty() || !options.screenshotTimes.empty();
}

platform::SdlConfig WindowConfigFor(const app::Options& options) {
  platform::SdlConfig config;
  config.window.vsync = options.vsync;
  // Screenshots are taken in a hidden window, and without a display on SDL's offscreen driver.
  config.window.hidden = TakesScreenshots(options);
  config.window.offscreenWithoutDisplay = TakesScreenshots(options);
  config.fonts.regular = options.fontDir + "/DejaVuSans.ttf";
  config.fonts.bold = options.fontDir + "/DejaVuSans-Bold.ttf";
  return config;
}

// In a window: the real time since the first frame.
app::FrameLimits WindowLimitsFor(const app::Options& options, const playtest::PlaySession& session) {
  app::FrameLimits limits;
  limits.seconds = options.seconds ? options.seconds : session.OwnSeconds();
  limits.frames = options.frames;
  if (!options.screenshot.empty()) limits.screenshots.push_back({options.at.value_or(0.0), options.screenshot});
  for (const app::Options::ShotTime& shot : options.screenshotTimes)
    limits.screenshots.push_back({shot.seconds, app::ScreenshotFileIn(options.screenshotDir, shot)});
  return limits;
}

// The window front-end is a module (platform/sdl/sdl_module.h): SDL and the desktop's display
// and sound libraries are mapped here, when a window opens, never in a headless run.
platform::OpenWindowFunction* FindWindowFrontEnd(const engine::SharedModule* module, std::string& error) {
  if (!module) return nullptr;
  auto* open = module->FindFunction<platform::OpenWindowFunction>(platform::kOpenWindowSymbol);
  if (!open) error = "module " + module->path().string() + " has no " + platform::kOpenWindowSymbol;
  return open;
}

int RunWindowed(engine::Engine& engine, const app::Options& options, playtest::PlaySession& session) {
  std::string error;
  const auto module = engine::SharedModule::Load(platform::kSdlModuleFile, error);
  platform::OpenWindowFunction* open = FindWindowFrontEnd(module.get(), error);
  if (!open) {
    engine::log::Error("splash-rider: no window front-end (" + error +
                       "); to play without a screen run 'splash-rider --headless'");
    return 2;
  }
  bool noDisplay = false;
  // Declared after the module, so the window closes while the module's code is there.
  const std::unique_ptr<platform::FrontEnd> window(open(engine, WindowConfigFor(options), error, noDisplay));
  if (!window) {
    if (noDisplay) error += "; to play without a screen run 'splash-rider --headless'";
    engine::log::Error("splash-rider: " + error);
    return 2;
  }
  app::FrameLoop loop(*window, engine, session, WindowLimitsFor(options, session), StopRequested);
  loop.Run();
  int code = loop.exitCode();
  const int sessionCode = session.Finish(engine, loop.limitReached());
  if (code == 0) code = sessionCode;
  // While the window and the sound device are still there, so quit hooks can use them.
  engine.Quit();
  return code;
}
#endif

int Run(engine::Engine& engine, const app::Options& options, playtest::PlaySession& session) {
  if (options.headless) return RunHeadless(engine, options, session);
#ifdef SR_HAVE_SDL
  return RunWindowed(engine, options, session);
#else
  engine::log::Info("this build has no window front-end; running headless");
  return RunHeadless(engine, options, session);
#endif
}

// Where the game's resources are, and which setting named them (for error lines).
struct AssetsRoot {
  std::string path;
  std::string source;
};

bool HoldsTheGame(const std::filesystem::path& root) {
  std::error_code ec;
  return std::filesystem::exists(root / "Scenes/Game.json", ec);
}

// --assets, else $SR_ASSETS, else ./assets when it holds the game, else the installed data
// folder; a program inside the build tree falls back on the assets it was built from.
AssetsRoot GameAssetsRoot(const app::Options& options) {
  if (!options.assetsDir.empty()) return {options.assetsDir, "--assets"};
  if (const char* chosen = std::getenv("SR_ASSETS"); chosen && *chosen) return {chosen, "SR_ASSETS"};
  if (HoldsTheGame("assets")) return {"assets", "./assets"};
  const std::filesystem::path installed = engine::InstalledDataFolder();
  if (HoldsTheGame(installed) || !engine::RunningInBuildTree()) return {installed.string(), "the installed data folder"};
  return {SR_BUILT_ASSETS_DIR, "the built-in assets"};
}

}  // namespace

int main(int argc, char** argv) {
  CatchStopSignals();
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
  if (options->version) {
    std::printf("splash-rider %s\n", std::string(engine::ApplicationVersion()).c_str());
    return 0;
  }
  // Everything the options name is checked, and the script and trace opened, before the data
  // folder, the log or the services: a bad option changes nothing on this machine.
  const AssetsRoot assets = GameAssetsRoot(*options);
  if (!app::CheckOptionsBeforeStart(*options, assets.path, assets.source, error)) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  if (!app::PrepareScreenshotDir(*options, error)) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  auto session = playtest::PlaySession::Open({.scriptFile = options->scriptFile,
                                              .traceFile = options->traceFile,
                                              .autopilot = options->autopilot,
                                              .runs = options->runs},
                                             error);
  if (!session) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }

  const engine::ProductInfo product = Orvane::GameProduct();
  const std::filesystem::path dataFolder =
      engine::PrepareDataFolder(engine::DataFolderSourcesOfProcess(options->dataDir, product.dataFolderName));
  RunLogFile logFile(dataFolder, product.logFileName);
  engine::EngineConfig config;
  config.seed = options->seed;
  config.product = product;
  config.dataFolder = dataFolder;
  config.assetsRoot = assets.path;
  config.backends = engine::DesktopBackends(dataFolder);
  engine::Engine engine(std::move(config));
  logFile.Record(DescribeDevice(engine.device()));
  // Kept for the whole run.
  const auto game = app::StartGame(engine, options->configFile, options->sample, error);
  if (!game) {
    std::fprintf(stderr, "splash-rider: %s\n", error.c_str());
    return 2;
  }
  const int code = Run(engine, *options, *session);
  if (StopRequested()) engine::log::Info("splash-rider: stopped by signal " + std::to_string(stopSignal));
  logFile.Record("splash-rider: quit (exit code " + std::to_string(code) + ")");
  return code;
}
