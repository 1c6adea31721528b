// Obstacles: the crash of each kind against a real ride on the fixture level, the tornado's
// protection against floating obstacles only, and contacts outside a run.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/sphere_collider.h"
#include "game/skills/b_skill_action.h"
#include "game/track/obstacle_behaviour.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

using States = Game::States;

struct CrashCase {
  const char* prefab;
  const char* riderState;   // the animation the crash triggers
  double loseAfter;         // seconds from the contact to the loss
};

class ObstacleCrash : public ::testing::TestWithParam<CrashCase> {};

// Follows one crash through its two stages: the contact, where speed drops to 0 while the game is
// still Playing, and the loss, which comes loseAfter seconds later.
TEST_P(ObstacleCrash, StopsAtOnceAndLosesWhenTheRiderLands) {
  const CrashCase& c = GetParam();
  TrackWorld world;
  world.Start();
  world.Place(c.prefab, 8);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  // Taken in the step where stopMove turned true, as the zero point for the loseAfter check below.
  const double contact = world.now();
  EXPECT_EQ(world.player().speed(), 0);
  EXPECT_EQ(world.game().state(), States::Playing);
  EXPECT_EQ(world.CountInLevel("Hit"), 1);
  // The crash moves the rider from the jet ski to the player object, so the flip of the jet ski
  // does not carry the rider along. A shark leaves this parent alone, as its own test shows.
  EXPECT_EQ(world.player().character()->transform().parent(), &world.player().transform());
  // The jet ski starts its flip over its own X axis: the nose rises, its up vector tips back.
  world.platform.RunFor(0.1);
  // The local up axis turned into world space. It starts as (0, 1, 0) and its z falls as the nose
  // rises: below -0.5 means a tilt of more than 30 degrees after a tenth of a second.
  const engine::Vec3 up = world.player().jetSkiTransform->transform().rotation() * engine::Vec3{0, 1, 0};
  EXPECT_LT(up.z, -0.5);

  ASSERT_TRUE(world.RunUntil([&] { return world.game().state() != States::Playing; }, 3));
  EXPECT_EQ(world.game().state(), States::Lose);
  // The tolerance is 0.025 s, one and a half steps of a sixtieth, because the loss can only be
  // seen at the end of a step.
  EXPECT_NEAR(world.now() - contact, c.loseAfter, 1.5 / 60);
  EXPECT_TRUE(world.rider().IsInState(c.riderState));
}

// The name generator drops the 14 characters of "Track/Prefabs/", leaving "Bar" and "Float": test
// names may not contain slashes.
INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleCrash,
                         ::testing::Values(CrashCase{"Track/Prefabs/Bar", "Knocked", 0.75},
                                           CrashCase{"Track/Prefabs/Float", "Thrown", 1.0}),
                         [](const auto& info) { return std::string(info.param.prefab).substr(14); });

TEST(Obstacles, TheBarThrowsTheRiderBackwardsAndTheFloatForwards) {
  for (const char* prefab : {"Track/Prefabs/Bar", "Track/Prefabs/Float"}) {
    // A world per prefab, so that the second crash does not start from the lost run of the first.
    TrackWorld world;
    world.Start();
    world.Place(prefab, 8);
    world.Play();
    ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == States::Lose; }, 3)) << prefab;
    // Local to the player object, the rider's parent since the crash, so the figures below do not
    // depend on where the contact took place.
    const engine::Vec3 rider = world.player().character()->transform().localPosition();
    const bool bar = std::string(prefab).ends_with("Bar");
    EXPECT_NEAR(rider.y, -3, 1e-3) << prefab;
    // Both riders end 3 units below the player's origin; the bar leaves its rider 5 units behind
    // it, the float 15 units ahead.
    EXPECT_NEAR(rider.z, bar ? -5 : 15, 1e-3) << prefab;
  }
}

TEST(Obstacles, ASharkLosesTheRunInTheSameStep) {
  TrackWorld world;
  world.Start();
  world.SetGems(10);
  world.Place("Track/Prefabs/Shark", 8);
  world.Play();
  world.map()->currentGems = 4;
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  // No step runs between the stop and this line, so the loss cannot be a delayed one as with the
  // bar and the float.
  EXPECT_EQ(world.game().state(), States::Lose);
  EXPECT_EQ(world.CountInLevel("Hit"), 0);
  EXPECT_EQ(world.player().character()->transform().parent(), &world.player().jetSkiTransform->transform());
}

TEST(Obstacles, TheTornadoFlingsAFloatingObstacleAwayAndTheRideGoesOn) {
  TrackWorld world;
  world.Start();
  // Set 0.4 to the side, so the line from the player through the obstacle is not straight ahead.
  // The checks below therefore take the length of the move and only a lower bound on its z.
  engine::GameObject& obstacle = world.Place("Track/Prefabs/Float", 8, 0.4f);
  const engine::Vec3 from = obstacle.transform().position();
  world.Play();
  // Sets the state directly, without the skill button, so the test depends only on how the
  // obstacle reads it.
  world.player().SetState(Player::States::Tornado);
  ASSERT_TRUE(world.RunUntil([&] { return world.CountInLevel("Hit") == 1; }, 2));
  EXPECT_FALSE(world.player().stopMove());
  world.platform.RunFor(0.2);
  // 20 units along the line from the player through the obstacle, so ahead of the player.
  const engine::Vec3 moved = obstacle.transform().position() - from;
  EXPECT_NEAR(moved.Length(), 20, 1e-3);
  EXPECT_GT(moved.z, 10);
  // Longer than the 1.0 s a float crash takes to lose, so a delayed loss would show up here.
  world.platform.RunFor(1.5);
  EXPECT_EQ(world.game().state(), States::Playing);
  EXPECT_FALSE(world.player().stopMove());
}

// Flung straight down the player's own lane, the float lies ahead again once the tornado is
// over: it must not end the run it was cleared from.
TEST(Obstacles, AFloatClearedByATornadoIsNotMetAgain) {
  TrackWorld world;
  world.Start();
  engine::GameObject& obstacle = world.Place("Track/Prefabs/Float", 8, 0.5f);
  world.Play();
  world.platform.Step();
  // Unlocked first, then pressed as a player would, so the tornado here runs and ends through the
  // skill itself.
  world.SkillButton("Spin").GetComponent<BSkillAction>()->UnlockSkill();
  world.PressSkill("Spin");
  ASSERT_EQ(world.player().state(), Player::States::Tornado);
  ASSERT_TRUE(world.RunUntil([&] { return world.CountInLevel("Hit") == 1; }, 1));
  world.platform.RunFor(0.3);
  EXPECT_GT(obstacle.transform().position().z, world.player().transform().position().z + 5) << "flung ahead";
  // Waits until the player is 5 units past the flung float, so the two have been level once more
  // before the checks.
  ASSERT_TRUE(world.RunUntil([&] { return world.player().transform().position().z > obstacle.transform().position().z + 5; }, 3));
  EXPECT_EQ(world.game().state(), States::Playing);
  EXPECT_FALSE(world.player().stopMove());
  // Still the one effect from the fling: passing the float again made no second contact.
  EXPECT_EQ(world.CountInLevel("Hit"), 1);
}

TEST(Obstacles, TheTornadoDoesNotSpareABar) {
  TrackWorld world;
  world.Start();
  world.Place("Track/Prefabs/Bar", 8);
  world.Play();
  world.player().SetState(Player::States::Tornado);
  EXPECT_TRUE(world.RunUntil([&] { return world.game().state() == States::Lose; }, 3));
}

TEST(Obstacles, AContactOutsideARunPlaysTheCrashAndKeepsTheState) {
  TrackWorld world;
  world.Start();
  auto& bar = *world.Place("Track/Prefabs/Bar", 30).GetComponent<ObstacleBehaviour>();
  // Called directly, since no run is started and the player would not reach a bar at 30.
  bar.OnTriggerAction();
  EXPECT_TRUE(world.player().stopMove());
  EXPECT_EQ(world.player().character()->transform().parent(), &world.player().transform());
  // Twice the 0.75 s after which a bar loses a run, so a loss that ignored the Home state would
  // have happened by now.
  world.platform.RunFor(1.5);
  EXPECT_EQ(world.game().state(), States::Home);
  // The next run starts with the rider back on the jet ski.
  world.game().Reset();
  EXPECT_EQ(world.player().character()->transform().parent(), &world.player().jetSkiTransform->transform());
}

TEST(Obstacles, OnlyTheRiderTriggerAndTheJetSkiBodyReact) {
  TrackWorld world;
  world.Start();
  engine::GameObject& bar = world.Place("Track/Prefabs/Bar", 30);
  // The Hit piece only serves as an object to carry a collider; its tag is changed between the
  // calls.
  engine::GameObject& other = world.Place("Track/Prefabs/Hit", 40);
  other.SetTag("Untagged");
  auto* collider = other.AddComponent<engine::SphereCollider>();
  bar.GetComponent<ObstacleBehaviour>()->OnTriggerEnter(*collider);
  EXPECT_FALSE(world.player().stopMove());
  other.SetTag("JetSki");
  bar.GetComponent<ObstacleBehaviour>()->OnTriggerEnter(*collider);
  EXPECT_FALSE(world.player().stopMove()) << "a trigger contact reacts only to the rider";
  // The tag that reacts comes last: once stopMove is true, the two negative checks could no longer
  // tell anything.
  other.SetTag("Player");
  bar.GetComponent<ObstacleBehaviour>()->OnTriggerEnter(*collider);
  EXPECT_TRUE(world.player().stopMove());
}

}  // namespace
}  // namespace Orvane::test
