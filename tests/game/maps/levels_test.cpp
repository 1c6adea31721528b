// The twenty shipped levels (assets/Maps): every one is a valid template in an unbroken run
// whose course the map tool accepts, the course of each follows the level rules, Map0 teaches
// steering before its first obstacle and ridden with no input ends there, and every level is
// won on the one line with tricks, the lessons answered as a player would.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/physics/collider.h"
#include "engine/resources/field_registry.h"
#include "game/core/map_templates.h"
#include "game/skills/b_skill_action.h"
#include "game/track/bar_obstacle.h"
#include "game/track/course_checks.h"
#include "game/track/enemy_jet_ski.h"
#include "game/track/obstacle_behaviour.h"
#include "game/track/trigger_tutorial.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

constexpr int NUMBER_MAPS = 20;

std::string AssetsRoot() { return std::string(SR_SOURCE_DIR "/assets"); }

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
    const std::string path = "Maps/Map" + std::to_string(i);
    const MapProblems result = ValidateMapTemplate(resources, path);
    EXPECT_TRUE(result.ok()) << path << ": " << (result.ok() ? "" : result.problems.front());
    const CourseReport course = CheckCourse(resources, path);
    EXPECT_TRUE(course.problems.empty()) << path << ": " << (course.problems.empty() ? "" : course.problems.front());
  }
}

// Where the content of a level lies along Z: the first and the last piece a rider meets
// (obstacles, diamonds, rings, ramps, pads), the scenery and the level's theme aside.
std::pair<float, float> ContentSpan(const engine::Json& level) {
  static const std::set<std::string> scenery = {"Water", "Shore", "Palm", "Rock", "Hut", "Umbrella", "LightPost",
                                                "EndingRamp", "FinalZone"};
  float first = 1e9f, last = -1e9f;
  for (const engine::Json& child : level["children"]) {
    const std::string prefab = child.value("prefab", "");
    if (prefab.rfind("Prefabs/Track/", 0) != 0 || scenery.count(prefab.substr(prefab.rfind('/') + 1))) continue;
    const float z = child["transform"]["position"][2].get<float>();
    first = std::min(first, z);
    last = std::max(last, z);
  }
  return {first, last};
}

TEST(Levels, TheCurveBringsANewPatternToEachBandAfterLevelNine) {
  TrackWorld world;
  world.engine.resources().SetRoot(AssetsRoot());
  std::set<std::string> seen;
  std::vector<int> newAt;  // the levels (1-based) that bring a pattern
  float previousDensity = 0;
  for (int i = 0; i < NUMBER_MAPS; ++i) {
    const CourseFigures figures = CheckCourse(world.engine.resources(), "Maps/Map" + std::to_string(i)).figures;
    bool brings = false;
    for (const std::string& pattern : figures.patterns) brings = seen.insert(pattern).second || brings;
    if (brings) newAt.push_back(i + 1);
    // Rising, give or take the lessons' room: never more than a tenth of a row per 100 units down.
    EXPECT_GT(figures.rowsPer100(), previousDensity - 0.1f) << "Map" << i;
    previousDensity = std::max(previousDensity, figures.rowsPer100());
  }
  for (int band = 10; band <= NUMBER_MAPS; band += 3)
    EXPECT_TRUE(std::any_of(newAt.begin(), newAt.end(), [&](int level) { return level >= band && level < band + 3; }))
        << "no new pattern in levels " << band << " to " << band + 2;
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
    // Levels 1-3 are short (some 20 s of riding), the later ones longer and longer.
    EXPECT_GE(length, i < 3 ? 400 : 500);
    EXPECT_LE(length, i < 3 ? 480 : 900);
    EXPECT_GT(length, previousLength);
    previousLength = length;
    // Something to ride for within 4 s of the start and in the last 4 s before the ending.
    const auto [first, last] = ContentSpan(level);
    EXPECT_LE(first, 4 * Player::INITIAL_SPEED);
    EXPECT_GE(last, ZOf(level, "EndingRamp") - 4 * Player::INITIAL_SPEED);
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

TEST(Levels, TheFirstLevelOpensWithDiamondLinesToBothSidesAndNoObstacleForEightSeconds) {
  const engine::Json level = ReadLevel(0);
  const float steering = 8 * Player::INITIAL_SPEED;
  static const std::set<std::string> obstacles = {"Bar",  "BarWide", "BarHigh",    "Buoy",        "Barrel",
                                                  "Log",  "Shark",   "RivalGreen", "RivalPurple", "RivalOrange"};
  bool left = false, right = false;
  for (const engine::Json& child : level["children"]) {
    const std::string prefab = child.value("prefab", "");
    if (prefab.rfind("Prefabs/Track/", 0) != 0) continue;
    const std::string piece = prefab.substr(prefab.rfind('/') + 1);
    const engine::Json& at = child["transform"]["position"];
    const float x = at[0].get<float>(), z = at[2].get<float>();
    if (piece == "Diamond" && z < steering) {
      left = left || x < -3;
      right = right || x > 4;
    }
    EXPECT_FALSE(obstacles.count(piece) && z < steering) << child.value("name", "") << " at z " << z;
  }
  EXPECT_TRUE(left && right) << "diamond lines lead to the left and the right lanes in the first seconds";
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
  // The diamond lines start on the jet ski's line and then ask for steering: most are missed.
  int before = 0;
  const engine::Json level = ReadLevel(0);
  for (const engine::Json& child : level["children"])
    before += child.value("prefab", "").ends_with("/Diamond") && child["transform"]["position"][2].get<float>() < firstBar;
  EXPECT_GT(world.map()->currentGems, 0);
  EXPECT_LT(world.map()->currentGems, before / 2);
}

// A rider that keeps to the line X = 0.5 of the one-line variant and passes every obstacle
// met there with a trick: a jump over bars, floats and sharks, a barrel roll under the high
// gate, a tornado into a rival, and a ramp boost in the air when another ramp is just ahead.
// It owns the skills a player owns on that map. In the "Tutorial" sample it answers each
// lesson's stop with the skill the lesson teaches, `answerDelay` seconds after the stop, as a
// player who reads the lesson first; in the "OneLine" sample drags are ignored anyway.
class LineRider {
 public:
  LineRider(TrackWorld& world, int mapIndex, double answerDelay = 1.0)
      : world_(world), mapIndex_(mapIndex), answerDelay_(answerDelay) {}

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
      if (!world_.object("Game/Menus/InGame/Dark").activeSelf()) return;
      if (!haltedAt_) haltedAt_ = world_.now();
      if (world_.now() - *haltedAt_ >= answerDelay_) AnswerTheLesson();
      return;
    }
    haltedAt_.reset();
    const float z = world_.player().transform().position().z;
    if (BoostForTheRampAhead(z)) return;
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

  // In the air with a ramp's foot 6 to 25 units ahead: the boost fires at the touch-down and
  // the next ramp throws the jet ski far.
  bool BoostForTheRampAhead(float z) {
    if (mapIndex_ < 12 || !world_.player().jump() || world_.player().state() != Player::States::None) return false;
    for (engine::Collider* collider : world_.map()->gameObject().GetComponentsInChildren<engine::Collider>()) {
      if (!collider->gameObject().CompareTag("Ramp")) continue;
      const float ahead = collider->bounds().min.z - z;
      if (ahead < 6 || ahead > 25) continue;
      world_.PressSkill("Boost");
      return true;
    }
    return false;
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
  double answerDelay_;
  std::optional<double> haltedAt_;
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

TEST(Levels, EveryLessonIsPassedByPressingItsSkillAtAPlayersPace) {
  // A quick, a slow and a very slow reader (1 s is the pace of the test above).
  for (const double delay : {0.3, 2.0}) {
    for (const int i : {0, 3, 7, 12}) {
      SCOPED_TRACE("Map" + std::to_string(i) + ", the lesson answered after " + std::to_string(delay) + " s");
      TrackWorld world;
      LineRider rider(world, i, delay);
      rider.Start("Tutorial");
      EXPECT_TRUE(rider.Ride()) << "lost at z " << world.player().transform().position().z << " after the trick for "
                                << rider.lostAt;
      EXPECT_EQ(rider.lessons, 1);
    }
  }
}

}  // namespace
}  // namespace Orvane::test
