// The shipped scene's jet ski against the shipped track pieces, on the game fixtures' straight
// level: a tornado clears a buoy in the jet ski's lane for good, a skill pressed during a crash
// changes nothing, and a ramp boost armed before Back stays with the abandoned run.

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/virtual_camera.h"
#include "engine/resources/prefab.h"
#include "engine/ui/button.h"
#include "game/core/map.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/skills/b_skill_action.h"
#include "game/ui/menu_game.h"
#include "tests/game/scene/scene_world.h"

namespace Orvane::test {
namespace {

using States = Game::States;

// Each test constructs its own instance, so no run inherits state from another. It is a plain
// class, not a gtest fixture, because the player sample is passed to the constructor and one test
// needs "Tutorial" where the others pass none.
class ShippedRide {
 public:
  explicit ShippedRide(const std::string& sample = "") : world(ShippedAssetsWithFixtureLevel(assets), sample) {
    world.platform.RunFor(0.5);
  }
  Player& player() { return *OVBehaviour::PLAYER; }
  Game& game() { return world.game(); }
  /// A copy of the shipped track piece `prefab` in the level at (x, z), at its authored height.
  engine::GameObject& Place(const std::string& prefab, float z, float x) {
    engine::GameObject* copy =
        world.engine.resources().Load<engine::Prefab>(prefab)->Instantiate(world.engine, &game().map()->transform());
    EXPECT_NE(copy, nullptr) << prefab;
    // The arguments come as z, then x: Place(prefab, 20, 0.5f) puts the piece 20 along the track
    // and 0.5 to the side.
    copy->transform().SetPosition({x, copy->transform().position().y, z});
    return *copy;
  }
  /// The skill bar's button `name`, unlocked.
  BSkillAction& Skill(const std::string& name) {
    auto& menu = static_cast<MenuGame&>(*game().menuGame);
    auto* button = menu.buttonsList->transform().Find(name)->gameObject().GetComponent<BSkillAction>();
    button->UnlockSkill();
    return *button;
  }
  void Press(BSkillAction& skill) { skill.gameObject().GetComponent<engine::Button>()->Press(); }
  template <class F>
  bool RunUntil(F done, double seconds) {
    // The platform steps 1/60 s a frame, so 2 seconds allow 120 steps. The condition is tested
    // before each step and once more after the last, so one met by the final step still counts.
    for (int frames = 0; frames < seconds * 60; ++frames) {
      if (done()) return true;
      world.platform.Step();
    }
    return done();
  }
  std::string LiveCamera() {
    engine::VirtualCamera* live = OVBehaviour::CAM->GetCurrentVirtualCamera();
    return live ? live->gameObject().name() : "";
  }

  // Must stay declared before world: members are initialised in this order, and world's
  // initialiser copies the assets into this folder. Destruction runs in reverse, so the engine
  // goes before its files do.
  engine::testing::TempFolder assets;
  RealGame world;
};

TEST(ShippedRide, ATornadoClearsABuoyInTheJetSkisLaneForGood) {
  ShippedRide ride;
  engine::GameObject& buoy = ride.Place("Prefabs/Track/Buoy", 20, 0.5f);
  ride.game().SetState(States::Playing);
  BSkillAction& spin = ride.Skill("Spin");
  // Pressing just past z = 10 leaves about ten units before the buoy at 20.
  ASSERT_TRUE(ride.RunUntil([&] { return ride.player().transform().position().z > 10; }, 2));
  ride.Press(spin);
  ASSERT_EQ(ride.player().state(), Player::States::Tornado);
  ASSERT_TRUE(ride.RunUntil([&] { return buoy.transform().position().z > 30; }, 2)) << "flung down the lane";
  // The buoy's position is read again every frame, so the jet ski has to overtake it wherever it
  // was flung; the two checks below then show that passing it did not end the ride.
  EXPECT_TRUE(ride.RunUntil([&] { return ride.player().transform().position().z > buoy.transform().position().z + 10; }, 3));
  EXPECT_EQ(ride.game().state(), States::Playing);
  EXPECT_FALSE(ride.player().stopMove());
}

TEST(ShippedRide, ASkillPressedDuringACrashLeavesTheJetSkiWhereItCrashed) {
  ShippedRide ride("Tutorial");
  ride.Place("Prefabs/Track/Bar", 20, 0.5f);
  ride.game().SetState(States::Playing);
  BSkillAction& jump = ride.Skill("Jump");
  // stopMove marks the crash, and the press follows 0.3 s later; only after it does the test wait
  // for Lose.
  ASSERT_TRUE(ride.RunUntil([&] { return ride.player().stopMove(); }, 3));
  const float crashedAt = ride.player().transform().position().z;
  ride.world.platform.RunFor(0.3);
  ride.Press(jump);
  ASSERT_TRUE(ride.RunUntil([&] { return ride.game().state() == States::Lose; }, 2));
  ride.world.platform.RunFor(1);
  EXPECT_TRUE(ride.player().stopMove());
  EXPECT_NEAR(ride.player().transform().position().z, crashedAt, 0.5);
}

TEST(ShippedRide, ARampBoostArmedBeforeBackStaysWithTheAbandonedRun) {
  ShippedRide ride;
  ride.game().SetState(States::Playing);
  BSkillAction& boost = ride.Skill("Boost");
  ASSERT_TRUE(ride.RunUntil([&] { return ride.player().jump(); }, 8));
  ride.Press(boost);
  ASSERT_TRUE(ride.player().isBoostReady());
  auto& menu = static_cast<MenuGame&>(*ride.game().menuGame);
  ASSERT_TRUE(menu.bBack);
  menu.bBack->Press();
  ASSERT_TRUE(ride.RunUntil([&] { return ride.game().state() == States::Home; }, 1));
  // A second at Home gives a leftover boost time to show in the camera or the speed.
  ride.world.platform.RunFor(1);
  EXPECT_EQ(ride.LiveCamera(), "CMGame");
  EXPECT_FLOAT_EQ(ride.player().speed(), Player::INITIAL_SPEED);
  // A new run repeats the speed check, since a boost still armed might act only once the jet ski
  // rides again.
  ride.game().SetState(States::Playing);
  ride.world.platform.RunFor(0.5);
  EXPECT_FLOAT_EQ(ride.player().speed(), Player::INITIAL_SPEED);
}

}  // namespace
}  // namespace Orvane::test
