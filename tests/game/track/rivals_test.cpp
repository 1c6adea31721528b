// Rival jet skis: driven at 15 only while Playing, stopped for good by StopEnemy, knocked away
// and removed by a tornado.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/track/enemy_jet_ski.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

TEST(Rivals, RideStraightAtFifteenOnlyWhilePlaying) {
  TrackWorld world;
  world.Start();
  engine::GameObject& rival = world.Place("Track/Prefabs/Rival", 60, 2);
  auto& body = *rival.GetComponent<engine::Rigidbody>();
  // The sideways 3 is a probe: driving a rival sets its x velocity to 0, as the loop below checks,
  // so a value that survives shows it is not driven yet.
  body.SetVelocity({3, 0, 0});
  world.platform.RunFor(0.2);
  EXPECT_NE(body.velocity().x, 0) << "not driven at Home";
  world.Play();
  for (int frame = 0; frame < 30; ++frame) {
    world.platform.Step();
    ASSERT_EQ(body.velocity().x, 0);
    ASSERT_EQ(body.velocity().z, EnemyJetSki::SPEED);
  }
  world.game().SetState(Game::States::Lose);
  // The velocity left over from Playing may still be SPEED, so it is replaced by 1 first;
  // otherwise plain momentum would look like driving.
  body.SetVelocity({0, 0, 1});
  world.platform.RunFor(0.2);
  EXPECT_NE(body.velocity().z, EnemyJetSki::SPEED);
}

TEST(Rivals, AStoppedRivalStaysAtRestWhilePlaying) {
  TrackWorld world;
  world.Start();
  engine::GameObject& rival = world.Place("Track/Prefabs/Rival", 60, 2);
  world.Play();
  world.platform.RunFor(0.2);
  rival.GetComponent<EnemyJetSki>()->StopEnemy();
  // The position is read after the stop; at 15 units a second a rival that started again would be
  // far beyond the 0.001 tolerance after this second.
  const float z = rival.transform().position().z;
  world.platform.RunFor(1);
  EXPECT_NEAR(rival.transform().position().z, z, 1e-3);
}

TEST(Rivals, ATornadoKnocksARivalAwayAndItIsGoneASecondLater) {
  TrackWorld world;
  world.Start();
  engine::GameObject& rival = world.Place("Track/Prefabs/Rival", 8);
  // A Ref turns false when its object is destroyed, so removal can be polled without touching the
  // rival, whose plain reference is dangling by then.
  engine::Ref<engine::GameObject> kept(&rival);
  world.Play();
  world.player().SetState(Player::States::Tornado);
  ASSERT_TRUE(world.RunUntil([&] { return rival.GetComponent<EnemyJetSki>()->isDead(); }, 2));
  const double hit = world.now();
  EXPECT_FALSE(rival.GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(world.player().stopMove());
  ASSERT_TRUE(world.RunUntil([&] { return !kept; }, 2));
  EXPECT_NEAR(world.now() - hit, EnemyJetSki::REMOVE_DELAY, 1.5 / 60);
  EXPECT_EQ(world.game().state(), Game::States::Playing);
}

}  // namespace
}  // namespace Orvane::test
