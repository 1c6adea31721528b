// The window front-end on the densest fixture scene (a 600-unit track, 400 objects, 60 live
// particles, the full HUD) in the 585 × 1263 window, plus start-up and memory of the real
// executable. Run it under Xvfb
//   xvfb-run -a -s "-screen 0 1280x1400x24 -noreset" scripts/bench render_bench
// to measure GLX with Mesa's software renderer; without a display it falls back to SDL's
// offscreen driver and says so in its label. The program keeps itself (and the games it
// starts) on two cores, and gives Mesa's rasteriser two threads unless LP_NUM_THREADS says
// otherwise. Limits: bench/limits.json.
//
// Per frame it reports the CPU time of the whole process (the game thread plus the software
// rasteriser's threads: what the frame costs a machine without a GPU; the limit is on it), the
// game thread's alone (tick, gathering, culling, layout and the GL calls, including the
// vertex work the software driver does on the calling thread) and the wall time, each as
// median and p99. The window draws as the game does, at SdlConfig's default render scale.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/window_bench_machine.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/sdl/fixture_scene.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/temp_folder.h"

namespace {

using bench::ClockSeconds;
using bench::Percentile;

// Two cores, set before the first GL context. Also where the games it starts find their assets.
void PrepareMachine() {
  static const bool done = [] {
    bench::KeepToTwoCores();
    setenv("SR_ASSETS", SR_ASSETS_DIR, 0);  // the games it starts find their assets from any folder
    return true;
  }();
  (void)done;
}

// Every iteration is one frame: tick, gather, draw, wait for the GPU (the software renderer
// does its work on the CPU, in its own threads), present. The benchmark's time is the game
// thread's CPU time; the counters add the process's and the wall time.
void BM_DenseFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  PrepareMachine();
  const char* driver = bench::ChooseVideoDriver();
  engine::Engine engine(engine::EngineConfig{.seed = 7});
  platform::SdlConfig config;
  config.window.vsync = false;
  std::string error;
  bool noDisplay = false;
  auto window = platform::SdlPlatform::Open(engine, config, error, noDisplay);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::BuildFixtureScene(engine, {.trackLength = 600, .objects = 400, .particleRate = 60, .fullUi = true});
  for (int i = 0; i < 90; ++i) {  // particles reach their steady count, caches fill
    window->TickAndDraw(1.0 / 60);
    window->Present();
  }
  std::vector<double> thread, process, wall;
  double drawCalls = 0, particles = 0, triangles = 0, instances = 0;
  for (auto _ : state) {
    const double thread0 = ClockSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID),
                 wall0 = ClockSeconds(CLOCK_MONOTONIC);
    window->PollEvents();
    window->TickAndDraw(1.0 / 60);
    glFinish();
    window->Present();
    thread.push_back(ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0);
    process.push_back(ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0);
    wall.push_back(ClockSeconds(CLOCK_MONOTONIC) - wall0);
    state.SetIterationTime(thread.back());
    drawCalls += window->lastStats().drawCalls;
    triangles += window->lastStats().triangles;
    instances += window->lastStats().instances;
    particles += static_cast<double>(window->lastList().particles.size());
  }
  auto n = static_cast<double>(thread.size());
  state.counters["game_thread_cpu_ms"] = Percentile(thread, 0.5) * 1e3;
  state.counters["game_thread_cpu_p99_ms"] = Percentile(thread, 0.99) * 1e3;
  state.counters["process_cpu_ms"] = Percentile(process, 0.5) * 1e3;
  state.counters["process_cpu_p99_ms"] = Percentile(process, 0.99) * 1e3;
  state.counters["wall_ms"] = Percentile(wall, 0.5) * 1e3;
  state.counters["wall_p99_ms"] = Percentile(wall, 0.99) * 1e3;
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["live_particles"] = particles / n;
  state.counters["triangles"] = triangles / n;
  state.counters["instances"] = instances / n;
  state.SetLabel(std::string(driver) + " " + std::to_string(window->pixelWidth()) + "x" +
                 std::to_string(window->pixelHeight()) + " scene at " +
                 std::to_string(config.renderScale).substr(0, 4));
}
BENCHMARK(BM_DenseFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

std::filesystem::path GameExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "splash-rider";
}

struct GameRun {
  double seconds = 0;                // from fork to exit
  std::optional<double> firstFrame;  // from fork to the log line of the first frame shown
  long peakKb = 0;
  int status = 0;
};

// Runs the game with `args` and a data folder of its own (never the player's), reading its
// log from stderr as it comes.
GameRun RunGame(const std::vector<std::string>& args) {
  engine::testing::TempFolder data;
  std::vector<std::string> all{GameExecutable().string(), "--data-dir", data.path().string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  GameRun run;
  if (pipe(fds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string log;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    log.append(buffer, static_cast<size_t>(n));
    if (!run.firstFrame && log.find(platform::kFirstFrameLogLine) != std::string::npos) run.firstFrame = since();
  }
  close(fds[0]);
  rusage usage{};
  wait4(child, &run.status, 0, &usage);
  run.seconds = since();
  run.peakKb = usage.ru_maxrss;
  return run;
}

bool ExitedZero(const GameRun& run) { return WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0; }

// From starting the process to its first frame on the screen (the moment the game logs it).
void BM_StartupToFirstFrame(benchmark::State& state) {
  PrepareMachine();
  bench::ChooseVideoDriver();
  for (auto _ : state) {
    GameRun run = RunGame({"--frames", "1", "--no-vsync"});
    if (!ExitedZero(run) || !run.firstFrame) {
      state.SkipWithError("splash-rider did not show a frame and exit 0");
      return;
    }
    state.SetIterationTime(*run.firstFrame);
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory of the windowed game over five seconds of play.
void BM_PeakResidentMemory(benchmark::State& state) {
  PrepareMachine();
  bench::ChooseVideoDriver();
  GameRun run;
  for (auto _ : state) {
    run = RunGame({"--seconds", "5"});
    state.SetIterationTime(run.seconds);
  }
  if (!ExitedZero(run)) state.SkipWithError("splash-rider did not exit 0");
  state.counters["peak_rss_mb"] = static_cast<double>(run.peakKb) / 1024.0;
}
BENCHMARK(BM_PeakResidentMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
