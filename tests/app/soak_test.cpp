// Long play: the autopilot plays the shipped game for a few hundred runs over many seeds, each
// from a first launch, in every AB sample a player can be in, losses and retries included. It
// fails on any run that neither wins nor loses within a bound of its track's length, on a
// jet ski or rider below the water while a run is on, on a rider out of its seat while the jet
// ski rides, and on live objects (outside the level), tweens or routines that grow from run to
// run. Sanitizer builds play fewer runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "tests/app/shipped_game.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int SEEDS = 3;
constexpr int RUNS_PER_SEED = 20;
#else
constexpr int SEEDS = 8;
constexpr int RUNS_PER_SEED = 60;
#endif
// Null: the sample drawn at a first launch, as a new player gets it.
const char* const SAMPLES[] = {nullptr, "OneLine", "Tutorial", "control"};

using GameState = Orvane::Game::States;

// Game seconds a run may take: its track at the slowest speed with half as much again, the
// lessons' halts (the autopilot answers each within a second or so) and the finale.
float RunBound(float trackLength) { return 1.5f * trackLength / 20.0f + 30.0f; }

// Below this height the jet ski (or the rider) has left the world: the water's surface is 0.
constexpr float LOWEST_Y = -3.0f;

// What lives in the scene, counted two seconds into each run (the win screen's flying
// diamonds have landed by then): objects outside the level instance, which every Home
// replaces, routines, and tweens on anything outside the level instance (the level's spinning
// pickups come and go with it).
struct Census {
  int objects = 0;
  int tweens = 0;
  int routines = 0;
};
constexpr double CENSUS_AFTER = 2.0;
constexpr double MOST_GAINED = 3;

// The census of a world, see Census.
Census Count(test::ShippedGameWorld& game) {
  Census c;
  const Orvane::Map* map = Orvane::OVBehaviour::GAME ? Orvane::OVBehaviour::GAME->map() : nullptr;
  const engine::Transform* level = map ? &map->transform() : nullptr;
  const auto inLevel = [&](const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
      if (t == level) return true;
    return false;
  };
  game.engine.scene().ForEachObject([&](engine::GameObject& o) { c.objects += inLevel(o) ? 0 : 1; });
  c.tweens = game.engine.tweens().CountTargeting([&](const engine::Object& target) {
    const auto* object = dynamic_cast<const engine::GameObject*>(&target);
    const auto* component = dynamic_cast<const engine::Component*>(&target);
    if (!object && component) object = &component->gameObject();
    return !object || !inLevel(*object);
  });
  c.routines = game.engine.routines().count();
  return c;
}

// While the jet ski rides, the rider sits on it: the jump trick lifts it straight up from the
// seat, the roll's hop straight up in the world (whichever way the roll has turned the model).
bool IsSeated(const Orvane::Player& player) {
  const Orvane::Character* rider = player.character();
  if (!rider || !player.jetSkiTransform) return true;
  const engine::Transform& model = player.jetSkiTransform->transform();
  if (rider->transform().parent() != &model) return false;
  const auto straightUp = [](engine::Vec3 at) {
    return std::abs(at.x) < 0.01f && std::abs(at.z) < 0.01f && at.y > -0.01f && at.y < 6;
  };
  return straightUp(rider->transform().localPosition()) ||
         straightUp(rider->transform().position() - model.position());
}

// Resident memory of this process in KiB (0 where /proc is not there).
long ResidentKib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Least-squares slope of `values` per step.
double Slope(const std::vector<double>& values) {
  const double n = static_cast<double>(values.size());
  if (n < 2) return 0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    sx += static_cast<double>(i);
    sy += values[i];
    sxx += static_cast<double>(i * i);
    sxy += static_cast<double>(i) * values[i];
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

struct SeedResult {
  int runs = 0;
  int wins = 0;
  std::vector<Census> census;  // one per run that lasted CENSUS_AFTER
  std::vector<std::string> faults;
};

// How far the floor of a count rose over the second half of the runs: the lowest value of its
// last runs minus the lowest of the first runs of that half. A passing pulse (a count label's
// tween at a pickup) lifts single runs; a leak lifts every later run.
double FloorGain(const std::vector<double>& values) {
  const size_t half = values.size() / 2;
  const size_t window = std::max<size_t>(1, half / 4);
  if (values.size() < half + 2 * window) return 0;
  const auto lowest = [&](size_t from) {
    return *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(from),
                             values.begin() + static_cast<std::ptrdiff_t>(from + window));
  };
  return lowest(values.size() - window) - lowest(half);
}

// Plays RUNS_PER_SEED runs; a stuck run or a fall ends the seed's play with a fault.
SeedResult PlaySeed(std::uint64_t seed, const char* sample) {
  test::ShippedGameWorld game(seed, sample);
  app::Autopilot pilot(RUNS_PER_SEED);
  SeedResult result;
  GameState last = GameState::Home;
  double runStartedAt = 0;
  float bound = 0;
  bool counted = false;
  auto fault = [&](const std::string& what) {
    std::ostringstream text;
    const Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
    text << "seed " << seed << " (" << (sample ? sample : "drawn sample") << "), run " << result.runs + 1
         << ", level " << (Orvane::OVBehaviour::DATAMANAGER ? Orvane::OVBehaviour::DATAMANAGER->GetLevel() : 0)
         << ": " << what;
    if (player) {
      const engine::Vec3 p = player->transform().position();
      text << " (jet ski at " << p.x << ", " << p.y << ", " << p.z << ")";
    }
    result.faults.push_back(text.str());
  };
  while (!pilot.finished()) {
    pilot.BeforeFrame(game.engine);
    game.platform.Step();
    Orvane::Game* g = Orvane::OVBehaviour::GAME.Get();
    Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
    if (!g || !player) {
      fault("the game or the player is gone");
      break;
    }
    const GameState state = g->state();
    const double now = game.engine.time().time();
    if (state == GameState::Playing && last != GameState::Playing) {
      counted = false;
      runStartedAt = now;
      bound = RunBound(g->map() ? g->map()->trackLength() : 0);
    }
    if (last == GameState::Playing && (state == GameState::Win || state == GameState::Lose)) {
      ++result.runs;
      result.wins += state == GameState::Win;
    }
    if (state == GameState::Playing && !player->stopMove() && !IsSeated(*player)) {
      fault("the rider is out of its seat while the jet ski rides");
      break;
    }
    if (state == GameState::Playing || state == GameState::Win) {
      const float y = player->transform().position().y;
      const Orvane::Character* rider = player->character();
      if (y < LOWEST_Y || (rider && rider->transform().position().y < LOWEST_Y)) {
        fault("fell below the water in " + std::string(state == GameState::Win ? "Win" : "Playing"));
        break;
      }
    }
    if (state == GameState::Playing && !counted && now - runStartedAt >= CENSUS_AFTER) {
      counted = true;
      result.census.push_back(Count(game));
    }
    if (state == GameState::Playing && now - runStartedAt > bound) {
      fault("neither won nor lost after " + std::to_string(static_cast<int>(bound)) + " s of game time");
      break;
    }
    last = state;
  }
  return result;
}

TEST(Soak, HundredsOfAutopilotRunsEachEndAboveTheWaterAndNothingPilesUp) {
  int runs = 0, wins = 0;
  double objectSlope = 0, routineSlope = 0, tweenSlope = 0;
  std::vector<double> memory;
  for (int s = 0; s < SEEDS; ++s) {
    const std::uint64_t seed = 11 + 7 * static_cast<std::uint64_t>(s);
    const char* sample = SAMPLES[s % 4];
    const SeedResult result = PlaySeed(seed, sample);
    for (const std::string& f : result.faults) ADD_FAILURE() << f;
    EXPECT_EQ(result.runs, RUNS_PER_SEED) << "seed " << seed;
    runs += result.runs;
    wins += result.wins;
    // Some pieces are made once, when first needed (a sound's source at the first crash), so
    // a count may step up now and then; a leak grows with every run. Over the second half of
    // the runs the floor of live objects, routines and tweens may rise by a few.
    std::vector<double> objects, routines, tweens;
    for (const Census& c : result.census) {
      objects.push_back(c.objects);
      routines.push_back(c.routines);
      tweens.push_back(c.tweens);
    }
    EXPECT_LE(FloorGain(objects), MOST_GAINED) << "live objects outside the level grow, seed " << seed;
    EXPECT_LE(FloorGain(routines), MOST_GAINED) << "live routines grow, seed " << seed;
    EXPECT_LE(FloorGain(tweens), MOST_GAINED) << "live tweens outside the level grow, seed " << seed;
    const size_t half = objects.size() / 2;
    objectSlope = std::max(objectSlope, Slope(std::vector<double>(objects.begin() + half, objects.end())));
    routineSlope = std::max(routineSlope, Slope(std::vector<double>(routines.begin() + half, routines.end())));
    tweenSlope = std::max(tweenSlope, Slope(std::vector<double>(tweens.begin() + half, tweens.end())));
    memory.push_back(static_cast<double>(ResidentKib()));
  }
  std::printf("soak: %d runs over %d seeds, %d won, %d lost; slope per run over the second half (largest over the "
              "seeds): objects %+.4f, routines %+.4f, tweens %+.4f; resident memory after each seed (KiB):",
              runs, SEEDS, wins, runs - wins, objectSlope, routineSlope, tweenSlope);
  for (double m : memory) std::printf(" %.0f", m);
  std::printf("\n");
}

}  // namespace
