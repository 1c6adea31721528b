// The end of a run on the fixture track (Map0): whatever happened in the run before, a rider
// that leaves the final ramp lands at the deck chair and the run is won.

#include "game/player/player.h"

#include "engine/physics/collider.h"
#include "game/track/float_obstacle.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

using States = Game::States;

// Rides on until the run ends; the state it ended in.
States RideOut(GameWorld& world) {
  world.RunUntil([&] { return world.game().state() != States::Playing; }, 20);
  return world.game().state();
}

// Two floating obstacles hit 0.13 s apart each throw the rider; the first throw's landing loses
// the run and the retry comes at once, while the second throw is still in the air. The retry's
// rider must sit on its jet ski, not where that throw would have put it, and reach the chair.
TEST(FinalLanding, ASecondCrashsThrowDoesNotCarryTheRiderOfTheRetryAway) {
  GameWorld world;
  world.Start();
  world.Play();
  world.platform.RunFor(0.5);
  engine::GameObject* floats = world.engine.scene().CreateGameObject("Floats", &world.map()->transform());
  auto* obstacle = floats->AddComponent<FloatObstacle>();
  obstacle->OnTriggerAction();
  world.platform.RunFor(0.13);
  obstacle->OnTriggerAction();
  ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == States::Lose; }, 2));
  world.game().SetState(States::Home);
  Character& rider = *world.player().character();
  EXPECT_EQ(rider.transform().parent(), &world.player().jetSkiTransform->transform());
  world.Play();
  world.platform.RunFor(0.5);
  EXPECT_LT(rider.transform().localPosition().Length(), 1e-3f) << "the rider in its seat";
  EXPECT_EQ(world.player().state(), Player::States::None);
  EXPECT_EQ(RideOut(world), States::Win);
}

// A chair that the rider never touches (here its collider is off) does not leave the rider
// falling for ever in Playing: the end of the jump at PosEnding is the landing.
TEST(FinalLanding, AJumpThatEndsAtTheChairWithoutTouchingItStillLandsAndWins) {
  GameWorld world;
  world.Start();
  world.map()->transform().Find("_FinalZone/Transat")->gameObject().GetComponent<engine::Collider>()->SetEnabled(false);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 12));
  EXPECT_EQ(RideOut(world), States::Win);
  EXPECT_TRUE(world.player().checkSuccess());
}

}  // namespace
}  // namespace Orvane::test
