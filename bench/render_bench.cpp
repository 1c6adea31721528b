// The window front-end on the densest fixture scene (a 600-unit track, 400 objects, 60 live
// particles, the full HUD) in the 585 × 1263 window, plus start-up and memory of the real
// executable. Run it under Xvfb (`xvfb-run -a scripts/bench render_bench`) to measure GLX with
// Mesa's software renderer; without a display it falls back to SDL's offscreen driver and
// says so in its label. Limits: bench/limits.json.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "platform/sdl/fixture_scene.h"
#include "platform/sdl/sdl_platform.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* ChooseDriver() {
  const char* display = std::getenv("DISPLAY");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return chosen;
  if (display && *display) return "x11";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  return "offscreen";
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Every iteration is one frame: tick, gather, draw, wait for the GPU (the software renderer
// does its work on the CPU, in its own threads), present. Time is the process's CPU time, so
// the renderer's threads count.
void BM_DenseFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  const char* driver = ChooseDriver();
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
  std::vector<double> frames;
  double drawCalls = 0, particles = 0;
  for (auto _ : state) {
    double start = ProcessCpuSeconds();
    window->PollEvents();
    window->TickAndDraw(1.0 / 60);
    glFinish();
    window->Present();
    double cpu = ProcessCpuSeconds() - start;
    frames.push_back(cpu);
    state.SetIterationTime(cpu);
    drawCalls += window->lastStats().drawCalls;
    particles += static_cast<double>(window->lastList().particles.size());
  }
  auto n = static_cast<double>(frames.size());
  state.counters["median_cpu_ms"] = Percentile(frames, 0.5) * 1e3;
  state.counters["p99_cpu_ms"] = Percentile(frames, 0.99) * 1e3;
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["live_particles"] = particles / n;
  state.SetLabel(std::string(driver) + " " + std::to_string(window->pixelWidth()) + "x" +
                 std::to_string(window->pixelHeight()));
}
BENCHMARK(BM_DenseFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

std::filesystem::path GameExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "splash-rider";
}

// Runs the game with `args`; returns its wall time and fills the child's peak resident set.
double RunGame(const std::vector<std::string>& args, long& peakKb, int& status) {
  std::vector<std::string> all{GameExecutable().string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  rusage usage{};
  wait4(child, &status, 0, &usage);
  peakKb = usage.ru_maxrss;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Start-up to the first presented frame, bounded above by a whole run of one frame (which
// also includes shutting down).
void BM_StartupToFirstFrame(benchmark::State& state) {
  ChooseDriver();
  long peak = 0;
  int status = 0;
  for (auto _ : state) state.SetIterationTime(RunGame({"--frames", "1", "--no-vsync"}, peak, status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("splash-rider did not exit 0");
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Peak resident memory of the windowed game over five seconds of play.
void BM_PeakResidentMemory(benchmark::State& state) {
  ChooseDriver();
  long peak = 0;
  int status = 0;
  for (auto _ : state) state.SetIterationTime(RunGame({"--seconds", "5"}, peak, status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("splash-rider did not exit 0");
  state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakResidentMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
