// The twenty shipped levels (assets/Maps): every one is a valid template in an unbroken run,
// the course of each follows the level rules, and Map0 ridden with no input ends at its first
// obstacle.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/physics/collider.h"
#include "engine/resources/field_registry.h"
#include "game/core/map_templates.h"
#include "game/skills/b_skill_action.h"
#include "game/track/bar_obstacle.h"
#include "game/track/enemy_jet_ski.h"
#include "game/track/obstacle_behaviour.h"
#include "game/track/trigger_tutorial.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

constexpr int NUMBER_MAPS = 20;

std::string AssetsRoot() { return std::string(SR_SOURCE_DIR) + "/assets"; }

engine::Json ReadLevel(int index) {
  std::ifstream in(AssetsRoot() + "/Maps/Map" + std::to_string(index) + ".json");
  return engine::Json::parse(in);
}

// Piece names (the prefab file under Prefabs/Track) of a level's direct children, counted.
std::map<std::string, int> PiecesOf(const engine::Json& level) {
  std::map<std::string, int> pieces;
  for (const engine::Json& child : level["children"]) {
    const std::string prefab = child.value("prefab", "");
    if (!prefab.empty()) ++pieces[prefab.substr(prefab.rfind('/') + 1)];
  }
  return pieces;
}

float ZOf(const engine::Json& level, const std::string& name) {
  for (const engine::Json& child : level["children"])
    if (child.value("name", "") == name) return child["transform"]["position"][2].get<float>();
  ADD_FAILURE() << name;
  return 0;
}

TEST(Levels, TwentyValidTemplatesInAnUnbrokenRun) {
  TrackWorld world;
  world.engine.resources().SetRoot(AssetsRoot());
  engine::Resources& resources = world.engine.resources();
  EXPECT_EQ(CountNumberedTemplates(resources, "Maps", "Map*"), NUMBER_MAPS);
  for (int i = 0; i < NUMBER_MAPS; ++i) {
    const MapProblems result = ValidateMapTemplate(resources, "Maps/Map" + std::to_string(i));
    EXPECT_TRUE(result.ok()) << "Map" << i << ": " << (result.ok() ? "" : result.problems.front());
  }
}

TEST(Levels, EachCourseFollowsTheLevelRules) {
  // The skill each lesson teaches, on the first map played once it is unlocked.
  const std::map<int, std::string> lessons = {{0, "TutorialJump"}, {3, "TutorialSpin"}, {7, "TutorialRoll"},
                                              {12, "TutorialBoost"}};
  float previousLength = 0;
  for (int i = 0; i < NUMBER_MAPS; ++i) {
    SCOPED_TRACE("Map" + std::to_string(i));
    const engine::Json level = ReadLevel(i);
    std::map<std::string, int> pieces = PiecesOf(level);
    const float length = ZOf(level, "_FinalZone");
    EXPECT_GE(length, 600);
    EXPECT_LE(length, 900);
    EXPECT_GT(length, previousLength);
    previousLength = length;
    for (const char* needed : {"Ramp", "SpeedPad", "Ring", "Diamond", "EndingRamp"}) EXPECT_GT(pieces[needed], 0) << needed;
    const int rivals = pieces["RivalGreen"] + pieces["RivalPurple"] + pieces["RivalOrange"];
    EXPECT_EQ(rivals > 0, i >= 3) << rivals << " rivals";
    EXPECT_EQ(pieces["Shark"] > 0, i >= 8) << pieces["Shark"] << " sharks";
    // The high gate only once the barrel roll that passes it is owned.
    if (i < 7) {
      EXPECT_EQ(pieces["BarHigh"], 0);
    }
    std::set<std::string> tutorials;
    for (const auto& [name, count] : pieces)
      if (name.rfind("Tutorial", 0) == 0) tutorials.insert(name);
    if (auto lesson = lessons.find(i); lesson != lessons.end()) {
      EXPECT_EQ(tutorials, std::set<std::string>{lesson->second});
      EXPECT_EQ(pieces[lesson->second], 1);
    } else {
      EXPECT_TRUE(tutorials.empty());
    }
  }
}

TEST(Levels, TheFirstLevelRiddenWithNoInputIsLostAtItsFirstObstacle) {
  TrackWorld world;
  world.LoadScene();
  world.engine.resources().SetRoot(AssetsRoot());  // the level is the shipped Map0
  world.platform.Step();
  ASSERT_NE(world.map(), nullptr);
  ASSERT_EQ(world.map()->gameObject().name().rfind("Map0", 0), 0u) << world.map()->gameObject().name();
  world.Play();
  const float firstBar = world.map()->transform().Find("BarWide1")->position().z;
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 10));
  EXPECT_EQ(world.game().state(), Game::States::Playing);  // the crash plays first
  EXPECT_NEAR(world.player().transform().position().z, firstBar, 2.0f);
  ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == Game::States::Lose; }, 2));
  EXPECT_EQ(world.map()->currentGems, 0);
}

// A rider that keeps to the line X = 0.5 of the one-line variant and passes every obstacle
// met there with a trick: a jump over bars, floats and sharks, a barrel roll under the high
// gate, a tornado into a rival. It owns the skills a player owns on that map. In the
// "Tutorial" sample it answers each lesson's stop with the skill the lesson teaches; in the
// "OneLine" sample drags are ignored anyway.
class LineRider {
 public:
  LineRider(TrackWorld& world, int mapIndex) : world_(world), mapIndex_(mapIndex) {}

  /// Loads the scene with the level and starts the run, the player in the AB sample `sample`
  /// ("" for none).
  void Start(const std::string& sample) {
    if (!sample.empty()) world_.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-" + sample);
    world_.LoadScene();
    world_.engine.resources().SetRoot(AssetsRoot());
    world_.resources().SetMapLast(
        world_.engine.resources().Load<engine::Prefab>("Maps/Map" + std::to_string(mapIndex_)));
    world_.platform.Step();
    for (const auto& [button, firstMap] : {std::pair{"Spin", 3}, std::pair{"Roll", 7}, std::pair{"Boost", 12}})
      if (mapIndex_ >= firstMap) world_.SkillButton(button).GetComponent<BSkillAction>()->UnlockSkill();
    world_.Play();
  }

  /// Rides until the run is over; true when it was won.
  bool Ride() {
    world_.RunUntil(
        [&] {
          PressTheTrickAhead();
          const Game::States s = world_.game().state();
          return s == Game::States::Win || s == Game::States::Lose;
        },
        120);
    return world_.game().state() == Game::States::Win;
  }
  std::string lostAt;
  int lessons = 0;

 private:
  void PressTheTrickAhead() {
    if (world_.game().state() != Game::States::Playing) return;
    if (world_.player().stopMove()) {
      if (world_.object("Game/Menus/InGame/Dark").activeSelf()) AnswerTheLesson();
      return;
    }
    const float z = world_.player().transform().position().z;
    const float lead = std::max(world_.player().speed(), 20.0f) * 0.35f;
    for (ObstacleBehaviour* obstacle : world_.map()->gameObject().GetComponentsInChildren<ObstacleBehaviour>()) {
      auto* collider = obstacle->gameObject().GetComponent<engine::Collider>();
      if (!collider || !collider->enabled() || pressed_.count(obstacle)) continue;
      const engine::Aabb box = collider->bounds();
      if (box.min.x > 1.2f || box.max.x < -0.2f) continue;  // not on the line
      const float ahead = box.min.z - z;
      const bool rival = obstacle->gameObject().GetComponent<EnemyJetSki>() != nullptr;
      const bool highGate = dynamic_cast<BarObstacle*>(obstacle) && box.max.y > 6;
      const char* trick = rival ? "Spin" : highGate ? "Roll" : "Jump";
      const float at = rival ? 2.5f : highGate ? 5.0f : lead;
      if (ahead < 0 || ahead > at) continue;
      if (world_.player().state() != Player::States::None) return;
      pressed_.insert(obstacle);
      lostAt = obstacle->gameObject().name();
      world_.PressSkill(trick);
      return;
    }
  }

  void AnswerTheLesson() {
    static const char* const BUTTONS[] = {"", "Jump", "Roll", "Spin", "Boost"};
    auto triggers = world_.map()->gameObject().GetComponentsInChildren<TriggerTutorial>();
    ASSERT_EQ(triggers.size(), 1u);
    ++lessons;
    world_.PressSkill(BUTTONS[static_cast<int>(triggers.front()->tutorialType)]);
  }

  TrackWorld& world_;
  int mapIndex_;
  std::set<const ObstacleBehaviour*> pressed_;
};

TEST(Levels, EveryLevelIsWonOnTheLineWithTricksAloneInEachSample) {
  const std::set<int> lessonMaps = {0, 3, 7, 12};
  for (const std::string sample : {"", "OneLine", "Tutorial"}) {
    for (int i = 0; i < NUMBER_MAPS; ++i) {
      SCOPED_TRACE("Map" + std::to_string(i) + " in the sample '" + sample + "'");
      TrackWorld world;
      LineRider rider(world, i);
      rider.Start(sample);
      EXPECT_TRUE(rider.Ride()) << "lost at z " << world.player().transform().position().z
                                << " after the trick for " << rider.lostAt;
      EXPECT_EQ(rider.lessons, sample == "Tutorial" && lessonMaps.count(i) ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace Orvane::test
