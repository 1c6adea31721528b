// The real game in its window, played by the autopilot, on two cores: what a frame costs the
// machine and how evenly frames come. The game is started as the program starts it
// (app/game_start.h) in a window of the default size with the default render scale and vsync
// asked for, and the program's driver loop runs it (app/frame_loop.h; the front end caps it at
// 60 frames per second where vsync does not hold, as under Xvfb). Run it under Xvfb
//   xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" scripts/bench game_window_bench
// for GLX with Mesa's software renderer; without a display it uses SDL's offscreen driver and
// says so in its label. The program keeps itself on two cores and gives Mesa's rasteriser two
// threads unless LP_NUM_THREADS says otherwise. Limits: bench/limits.json.
//
// Per frame (from one tick to the next, after the first second: shaders and caches settle):
//   process_cpu_ms        median CPU time of the whole process (the game thread plus the
//                         rasteriser's threads): the limit
//   process_cpu_p99_ms
//   game_thread_cpu_ms    median CPU time of the game thread alone
//   frame_interval_ms     median and p99 (the limit) of the real time between frames
//   frame_interval_p99_ms
//   slowest_1pct_fps      frames per second in the slowest 1% of 0.1 s windows
//   riding_share          the share of frames the game spent Playing (the bot is riding)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_start.h"
#include "bench/window_bench_machine.h"
#include "engine/backends/desktop/desktop_backends.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/core/game.h"
#include "game/game_product.h"
#include "platform/sdl/sdl_platform.h"
#include "playtest/play_session.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr double kPlaySeconds = 40;  // a whole first level, its win screen and the next Home
constexpr double kSettleSeconds = 1;

using bench::ClockSeconds;
using bench::Percentile;

// The services stay on loopback and the sound on SDL's dummy device unless a driver is chosen;
// without a display the window is drawn on SDL's offscreen driver.
void PrepareMachine() {
  static const bool done = [] {
    bench::KeepToTwoCores();
    setenv("SR_WEB_LOOPBACK_ONLY", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::ChooseVideoDriver();
    return true;
  }();
  (void)done;
}

// What each frame cost, read at the same point of every frame (after its tick).
struct FrameRecord {
  std::vector<double> processCpu, threadCpu, interval;
  std::vector<double> frameTimes;  // monotonic seconds of each frame
  int ridingFrames = 0;
  double lastWall = -1, lastProcess = 0, lastThread = 0, start = 0;

  void Mark() {
    const double wall = ClockSeconds(CLOCK_MONOTONIC), process = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID),
                 thread = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (lastWall < 0) start = wall;
    if (lastWall >= 0 && wall - start >= kSettleSeconds) {
      interval.push_back(wall - lastWall);
      processCpu.push_back(process - lastProcess);
      threadCpu.push_back(thread - lastThread);
      frameTimes.push_back(wall);
      const Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
      ridingFrames += game && game->state() == Orvane::Game::States::Playing;
    }
    lastWall = wall, lastProcess = process, lastThread = thread;
  }

  // Frames per second of each whole 0.1 s window from the first recorded frame on.
  std::vector<double> WindowRates() const {
    std::vector<double> rates;
    if (frameTimes.empty()) return rates;
    const double first = frameTimes.front();
    std::vector<int> counts(static_cast<size_t>((frameTimes.back() - first) / 0.1), 0);
    for (double t : frameTimes)
      if (auto i = static_cast<size_t>((t - first) / 0.1); i < counts.size()) ++counts[i];
    for (int c : counts) rates.push_back(c / 0.1);
    return rates;
  }
};

// The window's front end with each frame's cost read right after its tick.
class MeasuredWindow final : public platform::FrontEnd {
 public:
  MeasuredWindow(platform::SdlPlatform& window, FrameRecord& record) : window_(window), record_(record) {}
  bool PollEvents() override { return window_.PollEvents(); }
  bool paused() const override { return window_.paused(); }
  void Idle() override { window_.Idle(); }
  double NextFrameSeconds() override { return window_.NextFrameSeconds(); }
  void Tick(double realSeconds) override {
    window_.Tick(realSeconds);
    record_.Mark();
  }
  void ShowFrame() override { window_.ShowFrame(); }
  double RealSeconds() const override { return window_.RealSeconds(); }
  bool WriteScreenshot(const std::string& path) override { return window_.WriteScreenshot(path); }

 private:
  platform::SdlPlatform& window_;
  FrameRecord& record_;
};

void BM_RealGameInWindow(benchmark::State& state) {
  engine::LogCapture quiet;
  PrepareMachine();
  FrameRecord record;
  std::string label;
  for (auto _ : state) {
    engine::testing::TempFolder data;
    engine::Engine engine(engine::EngineConfig{
        .seed = 1,
        .dataFolder = data.path(),
        .assetsRoot = SR_ASSETS_DIR,
        .product = Orvane::GameProduct(),
        .backends = engine::DesktopBackends(data.path())});
    std::string error;
    const auto game = app::StartGame(engine, "", "", error);
    // More runs than the time holds: the bot plays on until it is up.
    auto session = game ? playtest::PlaySession::Open({.autopilot = true, .runs = 100}, error) : nullptr;
    platform::SdlConfig config;  // the game's defaults: window size, render scale, vsync
    bool noDisplay = false;
    auto window = session ? platform::SdlPlatform::Open(engine, config, error, noDisplay) : nullptr;
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    MeasuredWindow measured(*window, record);
    app::FrameLoop loop(measured, engine, *session, {.seconds = kPlaySeconds});
    const double start = ClockSeconds(CLOCK_MONOTONIC);
    loop.Run();
    state.SetIterationTime(ClockSeconds(CLOCK_MONOTONIC) - start);
    label = std::string(window->window().driverName()) + " " + std::to_string(window->pixelWidth()) + "x" +
            std::to_string(window->pixelHeight());
    engine.Quit();
  }
  const std::vector<double> rates = record.WindowRates();
  state.counters["process_cpu_ms"] = Percentile(record.processCpu, 0.5) * 1e3;
  state.counters["process_cpu_p99_ms"] = Percentile(record.processCpu, 0.99) * 1e3;
  state.counters["game_thread_cpu_ms"] = Percentile(record.threadCpu, 0.5) * 1e3;
  state.counters["frame_interval_ms"] = Percentile(record.interval, 0.5) * 1e3;
  state.counters["frame_interval_p99_ms"] = Percentile(record.interval, 0.99) * 1e3;
  state.counters["slowest_1pct_fps"] = Percentile(rates, 0.01);
  state.counters["frames"] = static_cast<double>(record.interval.size());
  state.counters["riding_share"] = record.ridingFrames / std::max(1.0, static_cast<double>(record.interval.size()));
  state.SetLabel(label + ", the autopilot playing");
}
BENCHMARK(BM_RealGameInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
