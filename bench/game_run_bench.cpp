// One whole run of a level the size of a real one, headless, from the home screen to the win
// screen: a 600-unit track with 300 objects (water, 10 speed pads, 20 rings, 5 ramps, the final
// ramp and deck chair, and 260 static decorations beside the track). The game scene is the
// game's test fixture scene; the level replaces its first map. realtime_factor is game seconds
// simulated per second of wall time (the target is at least 1000).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "game/core/game.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/fixture_screens.h"

namespace {

using nlohmann::json;

constexpr float kTrackLength = 600;
constexpr int kDecorations = 260;

json Box(const std::string& name, const std::string& tag, json position, json size, bool trigger = false,
         json rotation = json::array({0, 0, 0})) {
  return {{"name", name},
          {"tag", tag},
          {"transform", {{"position", position}, {"rotation", rotation}}},
          {"components", json::array({{{"type", "BoxCollider"}, {"size", size}, {"isTrigger", trigger}}})}};
}

json BigLevel() {
  json children = json::array();
  children.push_back({{"name", "SpawnPoint"}, {"transform", {{"position", {0, 0.25, 0}}}}});
  children.push_back(Box("Water", "Water", {0, -0.5, kTrackLength / 2}, {40, 1, kTrackLength + 40}));
  for (int i = 0; i < 10; ++i)
    children.push_back(Box("SpeedPad", "Speed", {0, 0.25, 40 + 50 * i}, {12, 0.5, 1}, true));
  for (int i = 0; i < 20; ++i) children.push_back(Box("Ring", "Rings", {0, 1.5, 25 + 27 * i}, {12, 0.6, 0.5}, true));
  for (int i = 0; i < 5; ++i)
    children.push_back(Box("Ramp", "Ramp", {0, 0.94, 120 + 90 * i}, {12, 0.2, 8}, false, {-15, 0, 0}));
  for (int i = 0; i < kDecorations; ++i) {
    const float side = i % 2 == 0 ? -16.0f : 16.0f;
    children.push_back(Box("Buoy", "Untagged", {side, 0.5, 4.6f * static_cast<float>(i / 2)}, {1, 1, 1}));
  }
  children.push_back(Box("FinalRamp", "Ending", {0, 0.94, kTrackLength - 16}, {12, 0.2, 8}, false, {-15, 0, 0}));
  children.push_back(
      {{"name", "_FinalZone"},
       {"transform", {{"position", {0, 0, kTrackLength + 5}}}},
       {"children", json::array({Box("Transat", "CheckSuccess", {0, 0.5, 0}, {3, 1, 3}),
                                 {{"name", "PosEnding"}, {"transform", {{"position", {0, 0.3, 0}}}}}})}});
  return {{"name", "Map0"}, {"components", json::array({{{"type", "Map"}}})}, {"children", children}};
}

// The fixture resources with the big level as Map0, in a folder of its own.
std::filesystem::path PrepareResources() {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("sr_game_run_bench_" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::copy(Orvane::test::FixtureRoot(), root, fs::copy_options::recursive);
  std::ofstream(root / "Maps" / "Map0.json") << BigLevel().dump();
  return root;
}

void BM_RunHomeToWin(benchmark::State& state) {
  const std::filesystem::path root = PrepareResources();
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    engine::Engine engine({.seed = 3, .dataFolder = {}, .assetsRoot = root.string()});
    platform::HeadlessPlatform platform(engine, {.screenWidth = 1248, .screenHeight = 2688});
    Orvane::test::RegisterGameForTests(engine);
    auto scene = engine.resources().Load<engine::Prefab>("Scenes/Game");
    if (!scene || scene->InstantiateAll(engine).empty()) {
      state.SkipWithError("the fixture scene does not load");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    platform.Step();
    Orvane::Game& game = *Orvane::OVBehaviour::GAME;
    Orvane::Player& player = *Orvane::OVBehaviour::PLAYER;
    game.SetState(Orvane::Game::States::Playing);
    bool answered = false;
    while (game.state() == Orvane::Game::States::Playing && engine.time().time() < 120) {
      platform.Step();
      if (!answered && player.stopMove()) {
        player.character()->anim()->SetBool(Orvane::RiderAnim::CHECK_SUCCESS, true);  // the minigame's tap
        answered = true;
      }
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += engine.time().time();
    if (game.state() != Orvane::Game::States::Win) {
      state.SkipWithError("the run did not reach the win screen");
      break;
    }
  }
  state.counters["realtime_factor"] = wall > 0 ? simulated / wall : 0;
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RunHomeToWin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
