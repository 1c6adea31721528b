// Diamonds: payment and count at the contact, the single pick-up, the fly-in and removal, and
// no tween left behind by a destroyed level.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/track/pickable_diamond.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

TEST(Diamonds, APickUpPaysCountsAndVanishesWhileItsEffectStaysOnThePlayer) {
  TrackWorld world;
  world.Start();
  world.SetGems(3);
  engine::GameObject& diamond = world.Place("Track/Prefabs/Diamond", 6, 0, 1);
  engine::Ref<engine::GameObject> kept(&diamond);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.gems() != 3; }, 2));
  EXPECT_EQ(world.gems(), 8);
  EXPECT_EQ(world.map()->currentGems, 5);
  EXPECT_FALSE(diamond.GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(TrackWorld::CountChildren(world.player().gameObject(), "DiamondGet"), 1);
  const double picked = world.now();

  ASSERT_TRUE(world.RunUntil([&] { return !kept; }, 1));
  EXPECT_LE(world.now() - picked, 0.1 + 2.0 / 60);
  EXPECT_EQ(world.gems(), 8) << "paid once";
  EXPECT_EQ(TrackWorld::CountChildren(world.player().gameObject(), "DiamondGet"), 1);
}

TEST(Diamonds, ATakenDiamondNoLongerReactsAndAnyStatePays) {
  TrackWorld world;
  world.Start();  // Home: pickups do not look at the state
  auto& diamond = *world.Place("Track/Prefabs/Diamond", 30).GetComponent<PickableDiamond>();
  engine::Collider& rider = *world.player().colForCharacter;
  diamond.OnTriggerEnter(rider);
  EXPECT_EQ(world.gems(), 5);
  EXPECT_EQ(world.map()->currentGems, 5);
  // The collider is off, so the physics sends no second contact; an untagged one never reacts.
  world.platform.RunFor(0.05);
  EXPECT_EQ(world.gems(), 5);
}

TEST(Diamonds, ALostRunCountsEveryDiamondItTookAndGivesThemBack) {
  TrackWorld world;
  world.Start();
  world.SetGems(20);
  world.Place("Track/Prefabs/Diamond", 6, 0, 1);
  world.Place("Track/Prefabs/Diamond", 9, 0, 1);
  world.Place("Track/Prefabs/Shark", 14);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.gems() == 30; }, 2)) << "paid at the pick-up";
  ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == Game::States::Lose; }, 3));
  EXPECT_EQ(world.map()->currentGems, 10);
  EXPECT_EQ(world.gems(), 20);
}

TEST(Diamonds, DestroyingTheLevelLeavesNoTweenBehind) {
  TrackWorld world;
  world.Start();
  for (float z : {20.0f, 25.0f, 30.0f})
    EXPECT_TRUE(world.engine.tweens().IsTweening(&world.Place("Track/Prefabs/Diamond", z, 0, 1)));
  world.platform.Step();
  const int withDiamonds = world.engine.tweens().count();
  world.game().Reset();
  EXPECT_EQ(world.engine.tweens().count(), withDiamonds - 6) << "a bob and a spin each";
}

}  // namespace
}  // namespace Orvane::test
