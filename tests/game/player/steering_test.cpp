// Pan gestures turned into Movable calls, and the Player's steering.

#include "game/player/pan_controller.h"

#include <string>
#include <vector>

#include "game/player/movable.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

using engine::PointerPhase;

// Writes every callback it receives, with its values, to a shared log.
class RecordingMovable : public Movable {
 public:
  // The log is borrowed, not owned, and must stay alive for as long as callbacks can arrive.
  explicit RecordingMovable(std::vector<std::string>* log) : _log(log) {}
  // The two forms of a callback are told apart by the "+pan" suffix, so the log also shows which
  // of them was called first.
  void GesturePanDelta(float x, float y) override { Write("Delta", x, y); }
  void GesturePanDelta(float x, float y, Pan&) override { Write("Delta+pan", x, y); }
  void GesturePanDeltaX(float x) override { Write("DeltaX", x); }
  void GesturePanDeltaX(float x, Pan&) override { Write("DeltaX+pan", x); }
  void GesturePanDeltaY(float y) override { Write("DeltaY", y); }
  void GesturePanDeltaY(float y, Pan&) override { Write("DeltaY+pan", y); }
  void GesturePanDown() override { Write("Down"); }
  void GesturePanDown(Pan&) override { Write("Down+pan"); }
  void GesturePanUp() override { Write("Up"); }
  void GesturePanUp(Pan&) override { Write("Up+pan"); }
  void GesturePanDistance(float x, float y) override { Write("Distance", x, y); }

 private:
  void Write(const char* what) { _log->push_back(what); }
  // The cast drops the fraction, so 20.4 is logged as "20". This keeps the expected strings free
  // of float noise.
  void Write(const char* what, float a) { _log->push_back(std::string(what) + " " + std::to_string(int(a))); }
  void Write(const char* what, float a, float b) {
    _log->push_back(std::string(what) + " " + std::to_string(int(a)) + " " + std::to_string(int(b)));
  }
  std::vector<std::string>* _log;
};

// The fixture scene with a recorder below the Game object, at Home.
struct SteeringWorld : GameWorld {
  // The recorder joins the Game object after the scene is loaded but before the first step, so it
  // is already in place when the first frame runs.
  explicit SteeringWorld(WorldOptions options = {}) : GameWorld(options) {
    LoadScene();
    engine::GameObject* probe = engine.scene().CreateGameObject("Probe", &engine.scene().Find("Game")->transform());
    probe->AddComponent<RecordingMovable>(&log);
    platform.Step();
  }
  // Each phase gets its own step, so press, move and lift arrive in separate frames. With y
  // unchanged the vertical delta is 0.
  void Drag(float fromX, float toX, float y = 500) {
    platform.InjectPointer(PointerPhase::Down, 0, fromX, y);
    platform.Step();
    platform.InjectPointer(PointerPhase::Move, 0, toX, y);
    platform.Step();
    platform.InjectPointer(PointerPhase::Up, 0, toX, y);
    platform.Step();
  }
  std::vector<std::string> log;
};

TEST(PanController, MovementsArriveInReferenceUnitsInTheDocumentedOrder) {
  struct Case {
    int screenHeight;
    std::string units;  // a 10-pixel move
  };
  // Movement is scaled by 2688 / screen height: 10 pixels become 10 * 2688 / 1344 = 20 units on
  // the first screen and stay 10 on the second. The width is the same in both cases, so the height
  // alone makes the difference.
  for (const Case& c : {Case{1344, "20"}, Case{2688, "10"}}) {
    SteeringWorld world({.screenWidth = 620, .screenHeight = c.screenHeight});
    world.Drag(100, 110);
    // Distance comes before the deltas, and each plain form before its "+pan" twin. The Y
    // callbacks arrive even though their delta is 0.
    const std::vector<std::string> expected{
        "Down",           "Down+pan",       "Distance " + c.units + " 0", "Delta " + c.units + " 0",
        "Delta+pan " + c.units + " 0", "DeltaX " + c.units, "DeltaX+pan " + c.units, "DeltaY 0",
        "DeltaY+pan 0",   "Up",             "Up+pan"};
    EXPECT_EQ(world.log, expected) << c.screenHeight;
  }
}

TEST(PanController, ATouchWithoutMovementIsDownThenUp) {
  SteeringWorld world;
  world.platform.Tap(300, 300);
  EXPECT_EQ(world.log, (std::vector<std::string>{"Down", "Down+pan", "Up", "Up+pan"}));
}

TEST(PanController, EveryResetLeavesOneGestureAndOneSetOfCalls) {
  SteeringWorld world;
  auto* pan = world.game().gameObject().GetComponent<PanController>();
  pan->Reset();
  world.game().SetState(Game::States::Playing);
  world.game().SetState(Game::States::Home);  // Game resets the steering too
  // A recognizer left over from an earlier reset would raise this count and double the entries of
  // the tap below. The resets themselves add nothing to the log, as no finger is down.
  EXPECT_EQ(world.engine.gestures().recognizerCount(), 1);
  world.platform.Tap(300, 300);
  EXPECT_EQ(world.log, (std::vector<std::string>{"Down", "Down+pan", "Up", "Up+pan"}));
}

TEST(PanController, AGestureReplacedUnderTheFingerEndsLikeALiftedFinger) {
  SteeringWorld world;
  world.platform.InjectPointer(PointerPhase::Down, 0, 300, 300);
  world.platform.Step();
  // No lift is injected and no step follows, so both Up entries must be written inside Reset()
  // itself. Without them a listener would go on believing the finger is down.
  world.game().gameObject().GetComponent<PanController>()->Reset();
  EXPECT_EQ(world.log, (std::vector<std::string>{"Down", "Down+pan", "Up", "Up+pan"}));
}

TEST(Steering, ADragMovesTheTargetAndTurnsTheModelWithinTheirLimits) {
  SteeringWorld world;  // the reference screen: 125 pixels are one unit
  Player& p = world.player();
  world.Drag(500, 625);
  // 125 pixels * 0.008 = 1 unit, from 0.5 to 1.5. The yaw target still holds after the lift
  // because the run has not started.
  EXPECT_NEAR(p.targetX(), 1.5f, 1e-4);
  EXPECT_NEAR(p.targetYaw(), 10.5f, 1e-3);
  world.platform.InjectPointer(PointerPhase::Down, 0, 0, 500);
  world.platform.Step();
  world.platform.InjectPointer(PointerPhase::Move, 0, 1200, 500);
  world.platform.Step();
  // 1200 pixels would add 9.6 units and reach 11.1; the target stops at 5. The yaw is capped at 30
  // likewise.
  EXPECT_FLOAT_EQ(p.targetX(), 5);
  EXPECT_FLOAT_EQ(p.targetYaw(), 30);
  world.Play();
  world.platform.RunFor(1);  // finger still down: the yaw target holds
  EXPECT_FLOAT_EQ(p.targetYaw(), 30);
  world.platform.InjectPointer(PointerPhase::Up, 0, 1200, 500);
  world.platform.RunFor(1);
  // Once the finger is up the yaw target returns to 0, while the sideways target stays where the
  // drag left it.
  EXPECT_NEAR(p.targetYaw(), 0, 0.01);
  EXPECT_NEAR(p.transform().position().x, 5, 0.01);
  const float yaw = p.jetSkiTransform->transform().eulerAngles().y;
  EXPECT_NEAR(std::min(yaw, 360 - yaw), 0, 0.5);
}

TEST(Steering, TheOneLineVariantIgnoresDrags) {
  GameWorld world;
  // Set before Start(), so the sample is already chosen when the scene loads.
  world.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-OneLine");
  world.Start();
  Player& p = world.player();
  world.platform.InjectPointer(PointerPhase::Down, 0, 0, 500);
  world.platform.Step();
  world.platform.InjectPointer(PointerPhase::Move, 0, 900, 500);
  world.platform.Step();
  world.Play();
  world.platform.RunFor(1);
  // A drag of 900 pixels would otherwise add 7.2 units and push the target to its limit of 5.
  EXPECT_FLOAT_EQ(p.targetX(), 0.5f);
  EXPECT_NEAR(p.transform().position().x, 0.5f, 1e-3);
}

}  // namespace
}  // namespace Orvane::test
