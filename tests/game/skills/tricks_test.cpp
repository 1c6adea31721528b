// The four tricks' timelines on a real ride: jump and ramp boost (rider), barrel roll and
// tornado (jet ski), and the end of a roll or tornado cut off by a touch-down.

#include <gtest/gtest.h>

#include <set>

#include "engine/math/quat.h"
#include "engine/particles/particle_system.h"
#include "game/skills/b_skill_action.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

using PlayerState = Player::States;

// A world riding the fixture level, every skill unlocked.
struct Riding : TrackWorld {
  // Jump is absent from the unlock loop because the fixture already starts with it unlocked. The
  // other three are unlocked once the run is on, and a further 0.2 s of riding pass before a test
  // body begins, so tests measure from now() and never from zero.
  Riding() {
    Start();
    DeepenWater();
    Play();
    platform.Step();
    for (const char* name : {"Roll", "Spin", "Boost"}) SkillButton(name).GetComponent<BSkillAction>()->UnlockSkill();
    platform.RunFor(0.2);
  }
  // The model and the rider have transforms of their own, so a trick can turn or lift them without
  // changing the player's transform, which carries the ride.
  engine::Transform& jetSki() { return player().jetSkiTransform->transform(); }
  engine::Transform& riderObject() { return player().character()->transform(); }
  /// Seconds until the player's state is None again (at most `limit`).
  double SecondsUntilIdle(double limit = 3) {
    // The result of RunUntil is dropped, so a trick that never ends shows up as a duration of
    // about the limit. Callers therefore compare the returned time with the expected one.
    const double from = now();
    RunUntil([&] { return player().state() == PlayerState::None; }, limit);
    return now() - from;
  }
};

// The state is sampled once per frame, so a trick's end can be seen slightly late. The usual
// tolerance of one and a half frames is 25 ms.
constexpr double FRAME = 1.0 / 60;

TEST(Jump, TheRiderLeapsFiveUnitsAndIsBackOnItsSeatOneSecondLater) {
  Riding world;
  world.PressSkill("Jump");
  EXPECT_EQ(world.player().state(), PlayerState::Jump);
  EXPECT_TRUE(world.rider().GetBool("Jump"));
  world.platform.RunFor(0.5);
  EXPECT_NEAR(world.riderObject().localPosition().y, 5, 0.2) << "the top of the hop, above the seat";
  // The half second already spent is added back, so the comparison is with the whole length of the
  // jump.
  EXPECT_NEAR(world.SecondsUntilIdle() + 0.5, 1.0, 1.5 * FRAME);
  // Exact equality is intended: the seat is the rider's local origin, and any remainder would add
  // up over repeated jumps.
  EXPECT_EQ(world.riderObject().localPosition(), engine::Vec3::Zero());
  EXPECT_FALSE(world.rider().GetBool("Jump"));
}

TEST(Jump, WorksInTheAirAndDrawsEveryVariantZeroToThree) {
  Riding world;
  world.player().StopPlayer();  // forty jumps on the spot
  std::set<int> variants;
  // With even draws among four variants, the chance that forty jumps miss one is about 4 in
  // 100,000.
  for (int i = 0; i < 40; ++i) {
    // Even passes jump in the air and odd ones on the water, so both are covered by the same loop.
    world.player().SetJump(i % 2 == 0);
    world.PressSkill("Jump");
    ASSERT_EQ(world.player().state(), PlayerState::Jump);
    variants.insert(world.rider().GetInteger("JumpValue"));
    // The next press would be ignored while this jump still runs, so each pass waits for the idle
    // state.
    world.SecondsUntilIdle();
  }
  EXPECT_EQ(variants, (std::set<int>{0, 1, 2, 3}));
}

TEST(RampBoost, OnTheWaterAPressBouncesAndStartsNothing) {
  Riding world;
  world.PressSkill("Boost");
  EXPECT_EQ(world.player().state(), PlayerState::None);
  EXPECT_FALSE(world.player().isBoostReady());
  EXPECT_TRUE(world.engine.tweens().IsTweening(&world.SkillButton("Boost"))) << "the bounce";
  world.platform.Step();
  EXPECT_TRUE(world.rider().IsInState("Ride"));
}

TEST(RampBoost, InTheAirItArmsTheBoostThatTheLandingFires) {
  Riding world;
  // The flag alone makes the player count as airborne; the ramp itself is not needed.
  world.player().SetJump(true);
  world.PressSkill("Boost");
  EXPECT_EQ(world.player().state(), PlayerState::RampBoost);
  EXPECT_TRUE(world.player().isBoostReady());
  const int variant = world.rider().GetInteger("AirStyleValue");
  EXPECT_GE(variant, 0);
  EXPECT_LE(variant, 3);
  world.platform.Step();
  EXPECT_TRUE(world.rider().IsInState("AirStyle"));
  world.PressSkill("Jump");
  EXPECT_EQ(world.player().state(), PlayerState::RampBoost) << "every button is blocked until the landing";

  world.player().StopPlayer();  // the boost's speed runs its course on the spot, far from the speed pad
  // The landing does three things at once: it frees the state, uses up the armed boost and raises
  // the speed. All are checked before another frame runs.
  world.player().LandInWater();
  EXPECT_EQ(world.player().state(), PlayerState::None);
  EXPECT_FALSE(world.player().isBoostReady());
  EXPECT_EQ(world.player().speed(), Player::BOOST_SPEED);
  // The boost speed lasts about two seconds, and the extra 0.05 s gives its end a few frames to
  // arrive.
  world.platform.RunFor(2.05);
  EXPECT_EQ(world.player().speed(), Player::INITIAL_SPEED);
}

TEST(Roll, OnTheWaterItDivesDashesAndRollsWithTheRiderUntouchable) {
  Riding world;
  const engine::Vec3 start = world.player().transform().position();
  const engine::Quat model = world.jetSki().rotation();
  world.PressSkill("Roll");
  const double pressed = world.now();
  EXPECT_EQ(world.player().state(), PlayerState::Roll);
  double lowest = start.y;
  bool colliderOffThroughout = true;
  // The half frame keeps rounding in the clock from changing the number of steps. At 60 frames per
  // second the loop still continues at 0.5 s and stops one frame later.
  while (world.now() < pressed + 0.5 + FRAME / 2) {
    world.platform.Step();
    lowest = std::min<double>(lowest, world.player().transform().position().y);
    // Once a single frame finds the collider enabled the flag stays false, so even a brief gap in
    // the protection is caught.
    colliderOffThroughout &= !world.player().colForCharacter->enabled();
  }
  // The lowest point is recorded along the way because the player is back at the starting height
  // when the trick ends.
  EXPECT_NEAR(lowest, start.y - 1.5, 0.05);
  EXPECT_NEAR(world.player().transform().position().z, start.z + 10, 0.5);
  const double rest = world.SecondsUntilIdle();
  EXPECT_NEAR(world.now() - pressed, 1.0, 1.5 * FRAME);
  EXPECT_LT(rest, 0.6);
  EXPECT_TRUE(colliderOffThroughout);
  EXPECT_TRUE(world.player().colForCharacter->enabled());
  EXPECT_NEAR(world.player().transform().position().y, start.y, 0.05);
  EXPECT_NEAR(engine::Angle(world.jetSki().rotation(), model), 0, 0.5) << "one full turn";
}

// The body dives, but the rider it carries hops over the dive and stays above the surface in
// sight; a roll cut short by a touch-down (after a ramp taken mid-roll) puts it back on the
// seat, and so does its end.
TEST(Roll, OnTheWaterTheRiderStaysAboveTheSurfaceWhileTheBodyDives) {
  for (const double cutAt : {0.0, 0.3}) {
    Riding world;
    const float surface = 0;
    world.PressSkill("Roll");
    const double pressed = world.now();
    double riderLowest = 100, bodyLowest = 100;
    while (world.now() < pressed + (cutAt > 0 ? cutAt : 1.0)) {
      world.platform.Step();
      riderLowest = std::min<double>(riderLowest, world.riderObject().position().y);
      bodyLowest = std::min<double>(bodyLowest, world.player().transform().position().y);
    }
    EXPECT_LT(bodyLowest, surface - 1.0) << cutAt;
    EXPECT_GT(riderLowest, surface + 0.2) << cutAt;
    if (cutAt > 0) {  // off a ramp mid-roll, then down on the water
      world.player().SetJump(true);
      world.player().LandInWater();
    }
    world.platform.RunFor(0.2);
    EXPECT_EQ(world.player().state(), PlayerState::None) << cutAt;
    EXPECT_EQ(world.riderObject().localPosition(), engine::Vec3::Zero()) << cutAt;
  }
}

TEST(Roll, InTheAirItOnlyRollsInHalfTheTime) {
  Riding world;
  world.player().SetJump(true);
  world.PressSkill("Roll");
  // Dive and dash are tweens on the player object, whereas the roll turns the model, so in the air
  // the player object must have none.
  EXPECT_FALSE(world.engine.tweens().IsTweening(&world.player().gameObject())) << "no dive, no dash";
  EXPECT_NEAR(world.SecondsUntilIdle(), 0.5, 1.5 * FRAME);
  EXPECT_TRUE(world.player().colForCharacter->enabled());
}

TEST(Roll, KillsATweenThatWasMovingThePlayer) {
  Riding world;
  // This tween would pull the player towards z 500 for five seconds and compete with the dash for
  // the same position. It must be dead right after the press, before any frame runs.
  engine::Tween move = world.engine.tweens().Move(world.player().transform(), {0, 5, 500}, 5);
  world.PressSkill("Roll");
  EXPECT_FALSE(move.IsAlive());
}

TEST(Tornado, SpinsEightTurnsInOneSecondInsideItsEffect) {
  Riding world;
  const engine::Quat model = world.jetSki().rotation();
  engine::Tween straighten = world.engine.tweens().Rotate(world.jetSki(), {0, 0, 0}, 1);
  world.PressSkill("Spin");
  EXPECT_FALSE(straighten.IsAlive()) << "the tornado kills what was turning the model";
  EXPECT_EQ(world.player().state(), PlayerState::Tornado);
  engine::Transform* effect = world.player().transform().Find("Tornado");
  ASSERT_NE(effect, nullptr);
  // The reference turns empty when the object is destroyed, which a plain pointer could not
  // report. The particle pointer below is used only while the effect still exists.
  engine::Ref<engine::GameObject> kept(&effect->gameObject());
  auto* particles = kept->GetComponent<engine::ParticleSystem>();
  // The two waits bracket the moment when emission stops, after 0.65 s and before 0.75 s. The last
  // turn fills the rest of the second, so the state is still Tornado at that point.
  world.platform.RunFor(0.65);
  EXPECT_TRUE(particles->isEmitting());
  world.platform.RunFor(0.1);
  EXPECT_FALSE(particles->isEmitting()) << "emission stops after the seven quick turns";
  EXPECT_EQ(world.player().state(), PlayerState::Tornado);
  EXPECT_NEAR(world.SecondsUntilIdle() + 0.75, 1.0, 1.5 * FRAME);
  world.platform.Step();
  EXPECT_FALSE(kept) << "the effect lives exactly as long as the spin";
  EXPECT_NEAR(engine::Angle(world.jetSki().rotation(), model), 0, 0.5) << "whole turns only";
}

// The landing kills the model's tweens and with them the trick's own ending; the trick ends all
// the same.
TEST(Tricks, ATouchDownEndsARollOrATornadoStillTurningTheModel) {
  for (const char* button : {"Roll", "Spin"}) {
    Riding world;
    world.player().SetJump(true);
    world.PressSkill(button);
    // 0.2 s lies well inside both the 0.5 s roll in the air and the 1 s tornado, so the landing
    // really interrupts each trick.
    world.platform.RunFor(0.2);
    ASSERT_NE(world.player().state(), PlayerState::None) << button;
    world.player().LandInWater();
    EXPECT_EQ(world.player().state(), PlayerState::None) << button;
    EXPECT_TRUE(world.player().colForCharacter->enabled()) << button;
    world.platform.Step();
    EXPECT_EQ(world.player().transform().Find("Tornado"), nullptr) << button;
    // Nothing of the cut-off trick comes back later.
    world.PressSkill("Jump");
    // Longer than the one-second jump, so the state must be None again by its own ending, with no
    // leftover callback having disturbed it.
    world.platform.RunFor(1.2);
    EXPECT_EQ(world.player().state(), PlayerState::None) << button;
  }
}

}  // namespace
}  // namespace Orvane::test

namespace Orvane::test {
namespace {

TEST(Tornado, KnocksAwayTheFloatingObstaclesAndRivalsItMeetsWithinItsSecond) {
  Riding world;
  const float z = world.player().transform().position().z;
  // Held as a reference because the rival is destroyed later in the test, and the reference then
  // reads as false.
  engine::Ref<engine::GameObject> rival(&world.Place("Track/Prefabs/Rival", z + 4));
  world.Place("Track/Prefabs/Float", z + 9);
  world.PressSkill("Spin");
  // Still within the tornado's second, so both hits must come from the spin. The later wait brings
  // the total to 2.1 s, by which time the protection has ended.
  world.platform.RunFor(0.9);
  EXPECT_EQ(world.CountInLevel("Hit"), 2) << "both were hit within the second";
  EXPECT_FALSE(world.player().stopMove());
  world.platform.RunFor(1.2);
  EXPECT_FALSE(rival) << "the rival died and was removed";
  EXPECT_EQ(world.game().state(), Game::States::Playing);

  // Once the tornado is over, a floating obstacle crashes the run again.
  world.Place("Track/Prefabs/Float", world.player().transform().position().z + 6);
  EXPECT_TRUE(world.RunUntil([&] { return world.game().state() == Game::States::Lose; }, 3));
}

}  // namespace
}  // namespace Orvane::test
