// The autopilot plays the shipped game (assets/: the real scene and its twenty levels) from a
// first launch, twenty runs in a row, in each AB sample a player can be in: steering freely,
// on the one line X = 0.5 with tricks alone ("OneLine"), and with the lessons that halt the
// ride until the taught skill is pressed ("Tutorial"). Every level must be won at the first
// attempt, so each run is the next level and the skills unlock as they do for a player. The
// first three levels last 20 to 25 s, and the winning play needs every one of the four tricks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "engine/engine.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/player/player.h"
#include "tests/app/shipped_game.h"

namespace {

constexpr int NUMBER_MAPS = 20;

struct Sample {
  const char* name;  // "" for no sample
  bool oneLine;      // the jet ski keeps to X = 0.5 whatever the finger does
};

void PrintTo(const Sample& sample, std::ostream* out) { *out << (*sample.name ? sample.name : "no sample"); }

// What one run ended with.
struct RunResult {
  int level = 0;
  bool won = false;
  float z = 0;    // where the jet ski was when the run ended
  float maxOffLine = 0;  // the farthest the jet ski went from X = 0.5 before the ending ramp
  double seconds = 0;    // game time from the start of the run to its end
  std::map<Orvane::Player::States, int> tricks;  // tricks started, by kind
};

class ShippedGame : public test::ShippedGameWorld {
 public:
  explicit ShippedGame(const std::string& sample) : ShippedGameWorld(7, sample.empty() ? nullptr : sample.c_str()) {}

  /// Lets the autopilot play until it has finished its runs or `frames` frames have passed.
  std::vector<RunResult> PlayRuns(app::Autopilot& pilot, int frames) {
    std::vector<RunResult> results;
    using S = Orvane::Game::States;
    S last = S::Home;
    float maxOffLine = 0;
    double startedAt = 0;
    Orvane::Player::States trick = Orvane::Player::States::None;
    std::map<Orvane::Player::States, int> tricks;
    for (int i = 0; i < frames && !pilot.finished(); ++i) {
      pilot.BeforeFrame(engine);
      platform.Step();
      Orvane::Game* game = Orvane::OVBehaviour::GAME.Get();
      Orvane::Player* player = Orvane::OVBehaviour::PLAYER.Get();
      if (!game || !player) break;
      const S state = game->state();
      if (state == S::Playing && last != S::Playing) startedAt = engine.time().time();
      if (state == S::Playing && player->state() != trick && player->state() != Orvane::Player::States::None)
        ++tricks[player->state()];
      trick = player->state();
      if (state == S::Playing && IsOnTheOpenTrack(*game, *player))
        maxOffLine = std::max(maxOffLine, std::abs(player->transform().position().x - 0.5f));
      if (last == S::Playing && (state == S::Win || state == S::Lose)) {
        // On a win the level counter has moved on already: the run was the one before.
        const Orvane::DataManager* data = Orvane::OVBehaviour::DATAMANAGER.Get();
        const int level = data ? data->GetLevel() : 0;
        results.push_back({level - (state == S::Win ? 1 : 0), state == S::Win, player->transform().position().z,
                           maxOffLine, engine.time().time() - startedAt, tricks});
        maxOffLine = 0;
        tricks.clear();
      }
      last = state;
    }
    return results;
  }

  // Past the first few metres (the jet ski starts at X = 0) and before the ending ramp (the
  // finale takes it to the deck chair).
  static bool IsOnTheOpenTrack(Orvane::Game& game, Orvane::Player& player) {
    const engine::Transform* ramp = game.map() ? game.map()->transform().Find("EndingRamp") : nullptr;
    const float z = player.transform().position().z;
    return ramp && z > 20 && z < ramp->position().z - 10;
  }
};

class AutopilotOnEveryLevel : public testing::TestWithParam<Sample> {};

TEST_P(AutopilotOnEveryLevel, WinsEachLevelAtTheFirstAttempt) {
  const Sample sample = GetParam();
  ShippedGame game(sample.name);
  ASSERT_NE(Orvane::OVBehaviour::GAME.Get(), nullptr);
  EXPECT_EQ(Orvane::OVBehaviour::GAME->ABOneLine(), sample.oneLine);
  app::Autopilot pilot(NUMBER_MAPS);
  // Twenty runs of at most a minute each, with the screens between them.
  const std::vector<RunResult> runs = game.PlayRuns(pilot, NUMBER_MAPS * 90 * 60);
  ASSERT_EQ(runs.size(), static_cast<size_t>(NUMBER_MAPS)) << pilot.Summary();
  for (int i = 0; i < NUMBER_MAPS; ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    EXPECT_EQ(runs[i].level, i + 1) << "each level once, in order";
    EXPECT_TRUE(runs[i].won) << "lost at z " << runs[i].z;
    if (sample.oneLine) {
      EXPECT_LT(runs[i].maxOffLine, 0.05f) << "the one-line variant keeps to its line";
    }
    if (i < 3) {
      EXPECT_GE(runs[i].seconds, 20) << "the first levels last 20 to 25 s";
      EXPECT_LE(runs[i].seconds, 25) << "the first levels last 20 to 25 s";
    }
  }
  // Every skill is needed: the winning play over the twenty levels uses all four tricks.
  std::map<Orvane::Player::States, int> tricks;
  for (const RunResult& run : runs)
    for (const auto& [kind, count] : run.tricks) tricks[kind] += count;
  for (const auto kind : {Orvane::Player::States::Jump, Orvane::Player::States::Roll, Orvane::Player::States::Tornado,
                          Orvane::Player::States::RampBoost})
    EXPECT_GT(tricks[kind], 0) << "trick " << static_cast<int>(kind) << " never needed";
  EXPECT_TRUE(pilot.finished());
  EXPECT_EQ(pilot.wins(), NUMBER_MAPS);
}

INSTANTIATE_TEST_SUITE_P(Samples, AutopilotOnEveryLevel,
                         testing::Values(Sample{"", false}, Sample{"OneLine", true}, Sample{"Tutorial", false}),
                         [](const testing::TestParamInfo<Sample>& info) {
                           return *info.param.name ? std::string(info.param.name) : std::string("NoSample");
                         });

}  // namespace
