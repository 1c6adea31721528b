// Tutorial triggers for the "Tutorial" sample and outside it, and the rotating decorations.

#include <gtest/gtest.h>

#include "game/skills/b_skill_action.h"
#include "game/track/rotative_light.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// A ride towards a Roll tutorial trigger 8 units ahead, with the roll skill unlocked.
struct TutorialRide : TrackWorld {
  explicit TutorialRide(bool inSample) {
    // The sample name is stored before Start(), so the scene starts with it in place; without it
    // the ride is outside the sample.
    if (inSample) engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-Tutorial");
    Start();
    Place("Track/Prefabs/TutorialRoll", 8);
    Play();
    platform.Step();
    SkillButton("Roll").GetComponent<BSkillAction>()->UnlockSkill();
  }
  engine::GameObject& overlay() { return object("Game/Menus/InGame/Dark"); }
  float scaleOf(const char* button) { return SkillButton(button).transform().localScale().x; }
};

TEST(TutorialTrigger, OutsideTheSampleTheRideGoesThrough) {
  TutorialRide world(false);
  world.platform.RunFor(1);
  // The trigger stands at z = 8, so passing 10 proves the ride crossed it and was not merely still
  // on its way.
  EXPECT_GT(world.player().transform().position().z, 10);
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_FALSE(world.engine.tweens().IsTweening(&world.SkillButton("Roll")));
}

TEST(TutorialTrigger, ASampleMemberStopsUntilTheTaughtSkillIsPressed) {
  TutorialRide world(true);
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  EXPECT_TRUE(world.overlay().activeSelf());
  EXPECT_EQ(world.player().speed(), 0);
  // The pulse grows from 1 to 1.5 in 0.5 s and shrinks back in the next 0.5 s, so the two waits
  // land on its peak and its trough.
  world.platform.RunFor(0.5);
  EXPECT_NEAR(world.scaleOf("Roll"), 1.5f, 0.03f) << "the Roll button (child 1) pulses";
  world.platform.RunFor(0.5);
  EXPECT_NEAR(world.scaleOf("Roll"), 1.0f, 0.03f);
  EXPECT_FLOAT_EQ(world.scaleOf("Jump"), 1.0f);

  world.PressSkill("Roll");
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_EQ(world.player().speed(), Player::INITIAL_SPEED);
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_EQ(world.player().state(), Player::States::Roll);
  // The press came at the trough of the one-second pulse, so after 1.1 s a pulse still running
  // would be 0.1 s into its next growth and not at 1.
  world.platform.RunFor(1.1);
  EXPECT_FLOAT_EQ(world.scaleOf("Roll"), 1.0f) << "the pulse is over, the press bounce has ended";
}

TEST(TutorialTrigger, AnotherSkillResumesTheRideAndTheTaughtButtonKeepsPulsing) {
  TutorialRide world(true);
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  world.PressSkill("Jump");
  EXPECT_FALSE(world.player().stopMove());
  EXPECT_FALSE(world.overlay().activeSelf());
  EXPECT_TRUE(world.engine.tweens().IsTweening(&world.SkillButton("Roll")));
}

TEST(RotativeLight, LoadsFromDataAndTurnsWithItsLevel) {
  TrackWorld world;
  world.Start();
  engine::GameObject& light = world.Place("Track/Prefabs/Light", 40);
  engine::Ref<engine::GameObject> kept(&light);
  EXPECT_TRUE(world.engine.tweens().IsTweening(&light));
  world.platform.RunFor(1);  // half a cycle of 2 s
  // Half a turn takes local X to -1 whether it runs forwards or backwards, so the sense of
  // rotation is left to the next test.
  const engine::Vec3 right = light.transform().rotation() * engine::Vec3{1, 0, 0};
  EXPECT_NEAR(right.x, -1, 0.05);
  world.game().Reset();
  EXPECT_FALSE(kept) << "gone with its level";
}

TEST(RotativeLight, TurnsAboutTheForwardAxisByItsDirectionPerCycle) {
  struct Case {
    int direction;
    engine::Vec3 rightAfterAQuarter;  // where the local X axis points after a quarter cycle
  };
  // With a cycle of 2 s, 0.5 s is a quarter: direction 1 gives 90 degrees (X to +Y), -1 gives -90
  // (X to -Y) and 2 gives 180 (X to -X).
  for (Case c : {Case{1, {0, 1, 0}}, Case{-1, {0, -1, 0}}, Case{2, {-1, 0, 0}}}) {
    TrackWorld world;
    world.Start();
    // The object stays detached while its fields are set, so the component has them when Adopt
    // brings it into the scene.
    auto detached = engine::GameObject::CreateDetached("Light");
    auto* rotative = detached->AddComponent<RotativeLight>();
    rotative->cycleDuration = 2;
    rotative->cycleDirection = c.direction;
    engine::GameObject* light = world.engine.scene().Adopt(std::move(detached), &world.map()->transform());
    world.platform.RunFor(0.5);
    const engine::Vec3 right = light->transform().rotation() * engine::Vec3{1, 0, 0};
    EXPECT_NEAR((right - c.rightAfterAQuarter).Length(), 0, 0.05) << c.direction;
  }
}

}  // namespace
}  // namespace Orvane::test
