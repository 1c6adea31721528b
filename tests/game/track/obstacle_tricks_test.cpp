// The tricks each obstacle declares clear it (ObstacleBehaviour::ClearedBy): every obstacle
// kind the game registers declares some, each one a trick that a skill of the game starts,
// whatever part of it is met; and the declarations themselves, kind by kind.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/game_registration.h"
#include "game/skills/skill_base.h"
#include "game/track/enemy_jet_ski.h"
#include "game/track/obstacle_behaviour.h"
#include "tests/support/test_backends.h"

namespace Orvane::test {
namespace {

using S = Player::States;

// A part at water level, and one standing well above what a jump clears.
const engine::Aabb LOW_PART{{-1, 0, -0.5f}, {1, 1, 0.5f}};
const engine::Aabb TALL_PART{{-1, 0, -0.5f}, {1, 6, 0.5f}};

std::vector<S> Tricks(const ObstacleBehaviour& obstacle, const engine::Aabb& part) {
  const auto tricks = obstacle.ClearedBy(part);
  return {tricks.begin(), tricks.end()};
}

TEST(ObstacleTricks, EveryRegisteredObstacleDeclaresTricksThatTheGamesSkillsStart) {
  engine::Engine engine{engine::testing::WithTestBackends({})};
  RegisterGameComponents(engine.components());
  // Each registered type on an object of its own: the skills say which tricks exist, the
  // obstacles which of them clear them. Types that miss the objects they work with say so.
  const engine::LogCapture quiet;
  std::set<S> started;
  std::vector<std::pair<std::string, const ObstacleBehaviour*>> obstacles;
  for (const std::string& name : engine.components().Names()) {
    engine::GameObject* object = engine.scene().CreateGameObject(name);
    engine::Component* component = engine.components().Find(name)->add(*object);
    if (const auto* skill = dynamic_cast<const SkillBase*>(component)) started.insert(skill->Trick());
    if (const auto* obstacle = dynamic_cast<const ObstacleBehaviour*>(component))
      obstacles.emplace_back(name, obstacle);
  }
  started.erase(S::None);
  std::set<std::string> names;
  for (const auto& [name, obstacle] : obstacles) {
    names.insert(name);
    for (const engine::Aabb& part : {LOW_PART, TALL_PART}) {
      const std::vector<S> tricks = Tricks(*obstacle, part);
      EXPECT_FALSE(tricks.empty()) << name << " declares no trick that clears it";
      for (S trick : tricks)
        EXPECT_TRUE(started.contains(trick))
            << name << " names trick " << static_cast<int>(trick) << ", which no skill of the game starts";
    }
  }
  // The walk finds the track's obstacles (a registry it cannot read would pass it empty).
  for (const char* kind : {"BarObstacle", "FloatObstacle", "SharkObstacle"}) EXPECT_TRUE(names.contains(kind)) << kind;
}

TEST(ObstacleTricks, EachKindDeclaresItsTricksBestFirst) {
  engine::Engine engine{engine::testing::WithTestBackends({})};
  RegisterGameComponents(engine.components());
  struct Case {
    const char* kind;
    bool onARival;  // the object also carries an EnemyJetSki
    engine::Aabb part;
    std::vector<S> tricks;
  };
  const Case cases[] = {
      {"BarObstacle", false, LOW_PART, {S::Jump, S::Roll}},
      // A high gate: only a roll passes under it.
      {"BarObstacle", false, TALL_PART, {S::Roll}},
      // A tornado would fling a still float down the line the jet ski rides: jumped first.
      {"FloatObstacle", false, LOW_PART, {S::Jump, S::Tornado, S::Roll}},
      // A rival is knocked out by the tornado.
      {"FloatObstacle", true, LOW_PART, {S::Tornado, S::Jump, S::Roll}},
      {"SharkObstacle", false, LOW_PART, {S::Jump, S::Roll, S::Tornado}},
  };
  for (const Case& c : cases) {
    engine::GameObject* object = engine.scene().CreateGameObject(c.kind);
    if (c.onARival) object->AddComponent<EnemyJetSki>();
    const auto* obstacle = dynamic_cast<const ObstacleBehaviour*>(engine.components().Find(c.kind)->add(*object));
    ASSERT_NE(obstacle, nullptr) << c.kind;
    EXPECT_EQ(Tricks(*obstacle, c.part), c.tricks) << c.kind << (c.onARival ? " on a rival" : "");
  }
}

}  // namespace
}  // namespace Orvane::test
