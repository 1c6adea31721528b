// `splash-rider --headless --autopilot --runs 20` as a player would start it: the program's
// whole process, from start-up to its exit after the twentieth run. realtime_factor is the
// seconds of real (unscaled) game time the runs took, read from the trace's exit line, per
// second of wall time (target at least 1000); peak_rss_mb is the process's peak resident
// memory (target at most 40). The resources are the game's assets once they hold the game
// scene, else the play-testing fixture (the label says which); SR_BENCH_ASSETS overrides.
// The data folder is kept from an untimed first run, as on a player's machine after install.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/playtest/playtest_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 20;

// Where the play-testing fixture is assembled when it is played; removed at the end.
fs::path FixtureFolder() { return fs::temp_directory_path() / ("sr_autopilot_bench_fixture_" + std::to_string(getpid())); }

std::string AssetsRoot() {
  if (const char* chosen = std::getenv("SR_BENCH_ASSETS")) return chosen;
  const fs::path assets = fs::path(SR_SOURCE_DIR) / "assets";
  if (fs::exists(assets / "Scenes" / "Game.json")) return assets.string();
  return test::AssemblePlaytestFixture(FixtureFolder());
}

struct Outcome {
  bool ok = false;
  std::string error;
  double gameSeconds = 0;
  double wallSeconds = 0;
  double peakRssMb = 0;
};

// Runs the program once and waits for it, with its resource use.
Outcome PlayTwentyRuns(const std::string& assets, const fs::path& folder) {
  const std::string trace = (folder / "trace.jsonl").string();
  std::vector<std::string> args = {SR_BINARY_DIR "/app/splash-rider", "--headless", "--autopilot", "--runs",
                                   std::to_string(kRuns), "--seed", "1", "--assets", assets, "--data-dir",
                                   (folder / "data").string(), "--trace", trace};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Outcome out;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return out.error = "cannot start splash-rider", out;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return out.error = "splash-rider failed", out;
  std::ifstream file(trace);
  std::string line, last;
  int wins = 0;
  while (std::getline(file, line)) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    if (json.is_discarded()) return out.error = "unreadable trace line", out;
    if (json.value("event", "") == "state" && json.value("state", "") == "Win") ++wins;
    last = line;
  }
  const auto exit = nlohmann::json::parse(last, nullptr, false);
  if (exit.is_discarded() || exit.value("reason", "") != "runs played")
    return out.error = "the autopilot did not play its runs", out;
  if (wins != kRuns) return out.error = "only " + std::to_string(wins) + " of the runs were won", out;
  out.gameSeconds = exit["t"].get<double>();
  out.ok = true;
  return out;
}

void BM_AutopilotTwentyRuns(benchmark::State& state) {
  const std::string assets = AssetsRoot();
  const fs::path folder = fs::temp_directory_path() / ("sr_autopilot_bench_" + std::to_string(getpid()));
  // One untimed run first makes the save files, so the timed runs measure playing rather than
  // the disk's first sync of a new install.
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (const Outcome warmUp = PlayTwentyRuns(assets, folder); !warmUp.ok) {
    state.SkipWithError(warmUp.error.c_str());
    return;
  }
  double game = 0, wall = 0, peak = 0;
  for (auto _ : state) {
    const Outcome run = PlayTwentyRuns(assets, folder);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    game += run.gameSeconds;
    wall += run.wallSeconds;
    peak = std::max(peak, run.peakRssMb);
    state.SetIterationTime(run.wallSeconds);
  }
  fs::remove_all(folder);
  if (wall > 0) state.counters["realtime_factor"] = game / wall;
  state.counters["peak_rss_mb"] = peak;
  state.SetLabel(assets == FixtureFolder().string() ? "fixture scene" : "game assets");
  fs::remove_all(FixtureFolder());
}
BENCHMARK(BM_AutopilotTwentyRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
