// The twenty shipped levels (assets/Maps): every one is a valid template in an unbroken run,
// the course of each follows the level rules, and Map0 ridden with no input ends at its first
// obstacle.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/resources/field_registry.h"
#include "game/core/map_templates.h"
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
    if (i < 7) EXPECT_EQ(pieces["BarHigh"], 0);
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

}  // namespace
}  // namespace Orvane::test
