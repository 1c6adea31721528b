// Preferences: the cost of the end-of-frame commit on the SQLite store.
// Limit: committing a frame that changed 10 keys, median <= 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "engine/backends/desktop/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<engine::Preferences> OpenPreferences(const fs::path& folder) {
  std::string error;
  auto store = engine::SqliteStore::Open({.path = folder / engine::kPreferenceFileName}, error);
  if (!store) engine::log::Error(error);
  return std::make_unique<engine::Preferences>(std::move(store));
}

// Ten keys of a typical frame: counters, a float and a few strings, among 200 stored keys.
void ChangeTenKeys(engine::Preferences& prefs, int frame) {
  for (int k = 0; k < 6; ++k) prefs.SetInt("counter/" + std::to_string(k), frame + k);
  prefs.SetFloat("progress", static_cast<float>(frame) * 0.25f);
  prefs.SetString("last_level", "level-" + std::to_string(frame));
  prefs.SetString("session", std::to_string(frame * 31));
  prefs.SetInt("diamonds", frame * 3);
}

void Seed(engine::Preferences& prefs) {
  for (int k = 0; k < 200; ++k) prefs.SetString("stored/" + std::to_string(k), std::string(40, 's'));
  prefs.Save();
}

// Per-frame samples, reported as median and 99th percentile in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_CommitFrameOfTenKeys(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto prefs = OpenPreferences(folder.path());
  Seed(*prefs);
  std::vector<double> micros;
  int frame = 0;
  for (auto _ : state) {
    ChangeTenKeys(*prefs, ++frame);
    const auto start = std::chrono::steady_clock::now();
    prefs->CommitIfChanged();
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
  state.SetLabel("limit_ms=1");
}
BENCHMARK(BM_CommitFrameOfTenKeys)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// For comparison: the durable commit of Save, pause and quit.
void BM_SaveTenKeys(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto prefs = OpenPreferences(folder.path());
  Seed(*prefs);
  int frame = 0;
  for (auto _ : state) {
    ChangeTenKeys(*prefs, ++frame);
    prefs->Save();
  }
}
BENCHMARK(BM_SaveTenKeys)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutChanges(benchmark::State& state) {
  engine::testing::TempFolder folder;
  auto prefs = OpenPreferences(folder.path());
  Seed(*prefs);
  for (auto _ : state) prefs->CommitIfChanged();
}
BENCHMARK(BM_FrameWithoutChanges);

}  // namespace

BENCHMARK_MAIN();
