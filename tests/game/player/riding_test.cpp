// The jet ski on the fixture track (Map0): motion, speed pad, ring, ramp and landing, tricks
// cut off by a touch-down, the finale, a loss and an abandoned run.

#include "game/player/player.h"

#include <cmath>
#include <functional>
#include <set>

#include "engine/input/key_code.h"
#include "game/player/fx_effect.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

using States = Game::States;
using Trick = Player::States;

// Map0: speed pad at z 30, ring at z 60, ramp from z 100, final ramp from z 180, deck chair at
// z 205.
constexpr float SPEED_PAD_Z = 30;

// Reads the camera picked at the last step, so a caller that has just caused a switch must step
// the platform once before asking.
std::string LiveCamera(GameWorld& world) {
  engine::VirtualCamera* live = world.cam().GetCurrentVirtualCamera();
  return live ? live->gameObject().name() : "";
}

// A stopped system counts as not playing even while its last particles fade, and so does a missing
// one.
bool Playing(const engine::ParticleSystem* ps) { return ps && ps->isEmitting(); }

// Starts a run and rides it until the ramp throws the jet ski up (at most 8 s).
Player& RideOntoTheRamp(GameWorld& world) {
  world.Start();
  world.Play();
  Player& p = world.player();
  // The result is not checked here; tests that need the jump assert p.jump() themselves.
  world.RunUntil([&] { return p.jump(); }, 8);
  return p;
}

// The jet-ski model's pitch in degrees, -180 ... 180 (negative: nose up).
float PitchOf(const Player& p) {
  const float x = p.jetSkiTransform->transform().eulerAngles().x;
  // An angle of 315 becomes -45, which lets a plain minimum find the highest nose.
  return x > 180 ? x - 360 : x;
}

TEST(Riding, TheJetSkiMovesOnlyWhilePlayingAtTwentyUnitsPerSecond) {
  // Frame lengths that do not divide one second evenly show whether the speed depends on the frame
  // rate.
  for (double frame : {1.0 / 60.0, 1.0 / 37.0, 1.0 / 144.0}) {
    GameWorld world({.frameSeconds = frame});
    world.Start();
    Player& p = world.player();
    const float startZ = p.transform().position().z;
    world.platform.RunFor(1.0);
    EXPECT_FLOAT_EQ(p.transform().position().z, startZ) << frame;
    world.Play();
    const double before = world.engine.time().fixedTime();
    world.platform.RunFor(1.0);
    // Distance is measured against the fixed clock, because one second of frames need not hold
    // exactly one second of fixed steps. If that clock advanced 0.98 s, 19.6 units are expected.
    const double ridden = world.engine.time().fixedTime() - before;
    EXPECT_NEAR(p.transform().position().z - startZ, 20 * ridden, 0.05) << frame;
    EXPECT_NEAR(p.transform().position().y, 0.25, 0.02) << frame;  // riding on the water
    world.game().Lose();
    // Clearing the leftover velocity means that movement after this point could only come from the
    // ride still being driven.
    p.body()->SetVelocity({});
    const float lostAt = p.transform().position().z;
    world.platform.RunFor(0.5);
    EXPECT_NEAR(p.transform().position().z, lostAt, 1e-3) << frame;  // no longer driven
  }
}

TEST(Riding, ASpeedPadBoostsToSixtyWithTheSpeedCameraAndFallsBackWithinTwoSeconds) {
  GameWorld world;
  world.Start();
  world.Play();
  Player& p = world.player();
  // Nothing else on this stretch raises the speed, so the first value above the initial one marks
  // contact with the pad.
  ASSERT_TRUE(world.RunUntil([&] { return p.speed() > Player::INITIAL_SPEED; }, 3));
  EXPECT_GT(p.speed(), 55);
  EXPECT_LT(p.transform().position().z, SPEED_PAD_Z + 2);
  EXPECT_TRUE(Playing(p.psSpeed.Get()));
  // The speed camera is switched on with the boost but becomes the live one only at the next step.
  world.platform.Step();
  EXPECT_EQ(LiveCamera(world), "CMGameSpeed");
  world.platform.RunFor(2.0);
  EXPECT_FLOAT_EQ(p.speed(), Player::INITIAL_SPEED);
  EXPECT_FALSE(Playing(p.psSpeed.Get()));
  world.platform.Step();
  EXPECT_EQ(LiveCamera(world), "CMGame");
}

TEST(Riding, ARingSpinsAndLeavesABurstInTheLevel) {
  GameWorld world;
  world.Start();
  world.Play();
  engine::GameObject& ring = *world.map()->transform().Find("Ring")->gameObject().ref();
  // The burst appearing in the level is the sign that the jet ski has passed through the ring.
  ASSERT_TRUE(world.RunUntil([&] { return world.CountInLevel("Nova") > 0; }, 5));
  EXPECT_TRUE(world.engine.tweens().IsTweening(&ring));
  // The spin tween needs a few frames before the turn about Y can be told from zero.
  world.platform.RunFor(0.1);
  EXPECT_GT(std::fabs(ring.transform().eulerAngles().y), 1.0f);
}

TEST(Riding, ARampThrowsTheJetSkiUpAndTheTouchDownSplashes) {
  GameWorld world;
  Player& p = RideOntoTheRamp(world);
  ASSERT_TRUE(p.jump());
  // The two water sprays belong to riding on the surface: they stop at the take-off and start
  // again at the touch-down.
  EXPECT_FALSE(Playing(p.water1.Get()));
  EXPECT_FALSE(Playing(p.water2.Get()));
  world.platform.RunFor(0.5);
  EXPECT_GT(p.transform().position().y, 2);
  // Splashes already in the level are counted first, so that only the one from this landing is
  // tested.
  const int splashesBefore = world.CountInLevel("Splash");
  ASSERT_TRUE(world.RunUntil([&] { return !p.jump(); }, 4));
  EXPECT_TRUE(Playing(p.water1.Get()));
  EXPECT_TRUE(Playing(p.water2.Get()));
  ASSERT_EQ(world.CountInLevel("Splash"), splashesBefore + 1);
  // The jet ski's splash has scale 4, the rider's own has 2. The check comes straight after the
  // count, while the splash is still the newest object in the level.
  EXPECT_FLOAT_EQ(world.LastInLevel().transform().localScale().x, 4);
  world.platform.RunFor(0.12);
  const engine::Vec3 angles = p.jetSkiTransform->transform().eulerAngles();
  // Angles run from 0 to 360, so a tilt of -0.3 reads as 359.7; taking the smaller of a and 360 -
  // a gives 0.3 again.
  for (float a : {angles.x, angles.z}) EXPECT_NEAR(std::min(a, 360 - a), 0, 0.5);
}

// The model leaves the slope as it noses up and meets it again a moment later: still one ramp
// jump, nose up 45 degrees, then dipping towards +10 for the descent.
TEST(Riding, ARampNosesTheJetSkiUpFortyFiveDegreesOnceThenDipsItForTheDescent) {
  GameWorld world;
  Player& p = RideOntoTheRamp(world);
  ASSERT_TRUE(p.jump());
  float highestNose = 0;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        // The pitch is sampled before the landing check, so the frame of the touch-down is
        // included as well.
        highestNose = std::min(highestNose, PitchOf(p));
        return !p.jump();
      },
      4));
  EXPECT_NEAR(highestNose, -45, 1);
  // The model starts to level at the touch-down, so the dip has to be read now; a little over 0.1
  // s later the pitch is back near 0.
  EXPECT_GT(PitchOf(p), 4) << "the nose dips on the way down";
}

TEST(Riding, AnArmedRampBoostFiresAtTheTouchDown) {
  GameWorld world;
  Player& p = RideOntoTheRamp(world);
  ASSERT_TRUE(p.jump());
  // The state and the ready flag are set by hand, without pressing the skill, so this covers only
  // what the touch-down does with an armed boost: fire it and clear both.
  p.SetState(Trick::RampBoost);
  p.SetIsBoostReady(true);
  ASSERT_TRUE(world.RunUntil([&] { return !p.jump(); }, 4));
  EXPECT_EQ(p.state(), Trick::None);
  EXPECT_FALSE(p.isBoostReady());
  EXPECT_GT(p.speed(), 55);
}

TEST(Riding, ATouchDownEndsATrickWhoseTurnOfTheModelItCutsOff) {
  GameWorld world;
  Player& p = RideOntoTheRamp(world);
  ASSERT_TRUE(p.jump());
  int endings = 0;
  bool completed = false;
  // Ending a trick switches this collider back on, so it is switched off first to make that
  // visible.
  p.colForCharacter->SetEnabled(false);
  p.StartTrick(Trick::Roll, [&] { ++endings; });
  // The turn takes 5 s and the landing comes within 4, so the touch-down always cuts it off.
  world.engine.tweens()
      .Rotate(p.jetSkiTransform->transform(), {0, 0, 360}, 5, engine::RotateMode::LocalAxisAdd)
      .OnComplete([&] {
        completed = true;
        world.player().EndTrick();
      });
  EXPECT_EQ(p.state(), Trick::Roll);
  ASSERT_TRUE(world.RunUntil([&] { return !p.jump(); }, 4));
  EXPECT_EQ(p.state(), Trick::None);
  EXPECT_TRUE(p.colForCharacter->enabled());
  EXPECT_EQ(endings, 1);
  // Six more seconds go past the point where the 5 s turn would have completed. A tween left alive
  // would set completed by then and call EndTrick again.
  world.platform.RunFor(6);
  EXPECT_FALSE(completed);
  EXPECT_EQ(endings, 1);
}

TEST(Riding, ATrickEndsOnceWhicheverWayItEnds) {
  GameWorld world;
  world.Start();
  Player& p = world.player();
  std::vector<Trick> states;
  // The listener records each state change, so a second None from the repeated EndTrick would show
  // up in the list.
  p.onStateChanged().AddListener([&](Trick t) { states.push_back(t); });
  int endings = 0;
  p.colForCharacter->SetEnabled(false);
  p.StartTrick(Trick::Tornado, [&] { ++endings; });
  p.EndTrick();  // the trick's own completion
  p.EndTrick();  // a touch-down afterwards
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(p.colForCharacter->enabled());
  EXPECT_EQ(states, (std::vector<Trick>{Trick::Tornado, Trick::None}));
  EXPECT_FALSE(p.IsTrickRunning());
}

// What one ride through the finale produced, gathered at the moment of the win so that the passed
// and the failed case can be compared by the same figures. The -1 defaults are values no real ride
// gives.
struct FinaleResult {
  int gemsAtWin = -1;
  double secondsFromContactToWin = -1;
  bool multiplierShown = false;
  std::string camera;
};

// Rides Map0 to the deck chair with 10 diamonds; the minigame's answer is `passed`.
FinaleResult RideTheFinale(GameWorld& world, bool passed) {
  world.Start();
  world.Play();
  Player& p = world.player();
  // The ride itself adds no diamonds after this, so a failed finale ends with exactly 10 and a
  // passed one with 10 * 3 = 30.
  world.map()->currentGems = 10;
  FinaleResult result;
  // EXPECT is used throughout because the ASSERT macros return without a value and cannot stand in
  // a function that returns a result.
  EXPECT_TRUE(world.RunUntil([&] { return p.stopMove(); }, 12));
  // The final ramp: the minigame opens, the rider leaves the jet ski.
  EXPECT_EQ(world.menuGame().qteOpened, 1);
  EXPECT_FALSE(world.object("Game/Menus/InGame/Buttons").activeSelf());
  // The rider moves from the jet-ski model to the player and the model moves to the game object,
  // so the two can part in the air. The rider's collider turns solid and the jet ski's is switched
  // off, leaving the rider to meet the chair.
  EXPECT_EQ(p.character()->transform().parent(), &p.transform());
  EXPECT_EQ(p.jetSkiTransform->transform().parent(), &world.game().transform());
  EXPECT_FALSE(p.colForCharacter->isTrigger());
  EXPECT_FALSE(p._colForJetSki->enabled());
  world.platform.Step();
  EXPECT_EQ(LiveCamera(world), "CMEnding");
  // The answer has to be in the animator before the rider reaches the chair, since the landing
  // decides by it how the run ends.
  world.rider().SetBool(RiderAnim::CHECK_SUCCESS, passed);
  // Despite its name, checkSuccess() turns true in a failed finale too: it marks that the landing
  // has been handled, not that the minigame was passed.
  EXPECT_TRUE(world.RunUntil([&] { return p.checkSuccess(); }, 3));
  const double contact = world.engine.time().time();
  EXPECT_TRUE(world.RunUntil([&] { return world.game().state() == States::Win; }, 3));
  result.secondsFromContactToWin = world.engine.time().time() - contact;
  result.gemsAtWin = world.map()->currentGems;
  result.multiplierShown = world.game().menuWin->multiplier->activeSelf();
  world.platform.Step();
  result.camera = LiveCamera(world);
  return result;
}

TEST(Riding, APassedFinaleTriplesTheDiamondsAndWinsOneSecondAfterTheChair) {
  GameWorld world;
  FinaleResult r = RideTheFinale(world, true);
  EXPECT_EQ(r.gemsAtWin, 30);
  // The win is noticed only at a frame boundary, so the tolerance is one and a half frames, 0.025
  // s at 60 per second.
  EXPECT_NEAR(r.secondsFromContactToWin, 1.0, 1.5 / 60);
  EXPECT_TRUE(r.multiplierShown);
  EXPECT_EQ(r.camera, "CMWin");
  EXPECT_EQ(world.ActiveScreens(), "Win");
  world.platform.RunFor(0.1);
  EXPECT_EQ(world.rider().currentStateName(), "Victory");
  // The rider bouncing on the chair, or touching the final ramp again, changes nothing.
  world.player().CheckSuccessTransat(true);
  world.player().EndRamp();
  EXPECT_EQ(world.map()->currentGems, 30);
  EXPECT_EQ(world.menuGame().qteOpened, 1);
}

TEST(Riding, AFailedFinaleWinsTwoSecondsLaterWithTheDiamondsAsCollected) {
  for (double frame : {1.0 / 60.0, 1.0 / 37.0}) {
    GameWorld world({.frameSeconds = frame});
    FinaleResult r = RideTheFinale(world, false);
    EXPECT_EQ(r.gemsAtWin, 10) << frame;
    // The tolerance grows with the frame: 1.5 / 37 is about 0.04 s.
    EXPECT_NEAR(r.secondsFromContactToWin, 2.0, 1.5 * frame) << frame;
    EXPECT_FALSE(r.multiplierShown) << frame;
    EXPECT_EQ(r.camera, "CMWin") << frame;
    EXPECT_EQ(world.CountInLevel("RoundHit"), 1) << frame;
    EXPECT_EQ(world.rider().currentStateName(), "Landed") << frame;
  }
}

TEST(Riding, SlowMotionStretchesTheFinalJumpInRealTime) {
  double realSeconds[2] = {0, 0};
  const float scales[2] = {1.0f, 0.1f};
  for (int i = 0; i < 2; ++i) {
    GameWorld world;
    world.Start();
    world.Play();
    Player& p = world.player();
    ASSERT_TRUE(world.RunUntil([&] { return p.stopMove(); }, 12));
    // Time is slowed only after the final ramp, so the measured stretch is the jump alone.
    world.game().SlowMotion(scales[i]);  // what the minigame does while it runs
    const double start = world.engine.time().unscaledTime();
    ASSERT_TRUE(world.RunUntil([&] { return p.checkSuccess(); }, 40));
    realSeconds[i] = world.engine.time().unscaledTime() - start;
  }
  // The jump takes the same game time in both runs, so at a scale of 0.1 it lasts 1 / 0.1 = 10
  // times as long on the unscaled clock.
  EXPECT_NEAR(realSeconds[1] / realSeconds[0], 10, 0.5);
}

TEST(Riding, ABoostEndingDuringTheFinalJumpKeepsTheEndingCamera) {
  GameWorld world;
  world.Start();
  world.Play();
  Player& p = world.player();
  // The boost starts about 10 units before the final ramp at z 180, so it is still running when
  // the final jump begins.
  ASSERT_TRUE(world.RunUntil([&] { return p.transform().position().z > 170; }, 12));
  p.ChargeJetSki();
  ASSERT_TRUE(world.RunUntil([&] { return p.stopMove(); }, 2));
  // A boost is over within 2 s. Its end normally brings back the riding camera, which must not
  // happen once the ending camera has taken over.
  world.platform.RunFor(2.1);
  EXPECT_EQ(LiveCamera(world), "CMEnding");
}

TEST(Riding, AfterALossAtXMinusThreeTheNextRunStartsAtTheSpawnAndSlidesBack) {
  GameWorld world;
  world.Start();
  world.Play();
  Player& p = world.player();
  // The drag is in pixels at 0.008 units each: -437.5 * 0.008 = -3.5, and 0.5 - 3.5 = -3.
  p.GesturePanDeltaX(-3.5f / 0.008f);  // from 0.5 to -3 on the reference screen
  world.platform.RunFor(1);
  EXPECT_NEAR(p.transform().position().x, -3, 0.01);
  p.StopPlayer();  // what an obstacle does before it loses the run
  world.game().Lose();
  world.game().SetState(States::Home);
  // Going Home puts the jet ski back at the spawn point and clears the stop set by StopPlayer.
  EXPECT_NEAR(p.transform().position().x, world.map()->spawnPoint()->transform().position().x, 1e-4);
  EXPECT_NEAR(p.transform().position().z, 0, 1e-4);
  EXPECT_FALSE(p.stopMove());
  world.Play();
  world.platform.RunFor(1);
  // The lane reached by the drag outlives the loss: only the position was reset, so the new run
  // steers back to -3 without any input.
  EXPECT_NEAR(p.transform().position().x, -3, 0.01);
}

TEST(Riding, AnAbandonedFinaleLeavesNothingBehindForTheNextRun) {
  GameWorld world;
  world.Start();
  world.Play();
  Player& p = world.player();
  // A failed answer gives the longer wait, 2 s between the chair and the win, and the run is
  // abandoned inside it.
  world.rider().SetBool(RiderAnim::CHECK_SUCCESS, false);
  ASSERT_TRUE(world.RunUntil([&] { return p.checkSuccess(); }, 15));
  world.game().SetState(States::Home);  // the back button, before the delayed win
  world.Play();
  // Three seconds outlast the 2 s wait, so a delayed win left over from the old run would end this
  // one and fail the state check.
  world.platform.RunFor(3);
  EXPECT_EQ(world.game().state(), States::Playing);
  // At 20 units per second 3 s give 60 units even without the speed pad.
  EXPECT_GT(p.transform().position().z, 40);  // riding the new run from the spawn point
  // The parts separated for the final jump are back in place: model under player, rider under
  // model, the rider's collider a trigger and the jet ski's switched on.
  EXPECT_EQ(p.jetSkiTransform->transform().parent(), &p.transform());
  EXPECT_EQ(p.character()->transform().parent(), &p.jetSkiTransform->transform());
  EXPECT_TRUE(p.colForCharacter->isTrigger());
  EXPECT_TRUE(p._colForJetSki->enabled());
}

// Back to Home in the middle of a run, whatever it left running: the home screen keeps the game
// camera and the next run starts like every run, at 20.
TEST(Riding, AnAbandonedBoostArmedBoostOrTrickEndsWithTheRun) {
  struct Case {
    const char* name;
    // Brings a running game into the state to be abandoned; it returns void, which the ASSERT
    // macros in the cases need.
    std::function<void(GameWorld&)> leave;
  };
  const Case cases[] = {
      {"speed pad boost",
       [](GameWorld& w) { ASSERT_TRUE(w.RunUntil([&] { return w.player().speed() > 50; }, 3)); }},
      {"armed ramp boost",
       [](GameWorld& w) {
         ASSERT_TRUE(w.RunUntil([&] { return w.player().jump(); }, 8));
         w.player().SetState(Trick::RampBoost);
         w.player().SetIsBoostReady(true);
       }},
      {"trick turning the model",
       [](GameWorld& w) {
         Player& p = w.player();
         p.colForCharacter->SetEnabled(false);
         p.StartTrick(Trick::Roll, nullptr);
         // The 5 s turn would outlast the whole check, so only the return to Home can have stopped
         // it.
         w.engine.tweens()
             .Rotate(p.jetSkiTransform->transform(), {0, 0, 360}, 5, engine::RotateMode::LocalAxisAdd)
             .OnComplete([&w] { w.player().EndTrick(); });
       }},
  };
  for (const Case& c : cases) {
    GameWorld world;
    world.Start();
    world.Play();
    c.leave(world);
    world.game().SetState(States::Home);
    // One second at Home gives the cameras and the model's angles time to settle before they are
    // read.
    world.platform.RunFor(1);
    Player& p = world.player();
    EXPECT_EQ(LiveCamera(world), "CMGame") << c.name;
    EXPECT_FLOAT_EQ(p.speed(), Player::INITIAL_SPEED) << c.name;
    EXPECT_FALSE(Playing(p.psSpeed.Get())) << c.name;
    EXPECT_FALSE(p.isBoostReady()) << c.name;
    EXPECT_EQ(p.state(), Trick::None) << c.name;
    EXPECT_TRUE(p.colForCharacter->enabled()) << c.name;
    const engine::Vec3 angles = p.jetSkiTransform->transform().eulerAngles();
    for (float a : {angles.x, angles.z}) EXPECT_NEAR(std::min(a, 360 - a), 0, 0.5) << c.name;
    world.Play();
    world.platform.RunFor(0.5);
    EXPECT_FLOAT_EQ(p.speed(), Player::INITIAL_SPEED) << c.name;
    // 0.5 s at 20 units per second is 10 units, well short of the speed pad at z 30. A boost
    // carried over from the abandoned run would show in both the speed and the distance.
    EXPECT_NEAR(p.transform().position().z, 10, 0.5) << c.name;
  }
}

TEST(Riding, EffectsSpawnInTheLevelAndVanishWithIt) {
  GameWorld world;
  world.Start();
  FxEffect& fx = *world.player().fxEffect;
  EXPECT_EQ(fx.Spawn(nullptr, {}), nullptr);
  // The Ref turns null when its object is destroyed, which is what the last check reads; a plain
  // pointer could not tell.
  engine::Ref<engine::GameObject> tornado(fx.Spawn(fx.tornadoFX, {1, 2, 3}));
  ASSERT_TRUE(tornado);
  EXPECT_EQ(tornado->transform().parent(), &world.map()->transform());
  EXPECT_NEAR(engine::Distance(tornado->transform().position(), {1, 2, 3}), 0, 1e-4);
  // The effect is a child of the level, so when Home replaces the level of the last run the effect
  // goes with it.
  world.game().SetState(States::Playing);
  world.game().SetState(States::Home);
  EXPECT_FALSE(tornado);
}

TEST(Riding, ThePKeyPlaysARandomAirStyle) {
  GameWorld world;
  world.Start();
  std::set<int> values;
  // With 24 presses it is very unlikely that a random choice gives the same style each time.
  for (int i = 0; i < 24; ++i) {
    world.platform.InjectKey(engine::Key::P);
    world.platform.Step();
    values.insert(world.rider().GetInteger(RiderAnim::AIR_STYLE_VALUE));
  }
  // The set is ordered, so its first and last elements are the smallest and largest style seen,
  // and these two checks bound all of them to 0 ... 3.
  EXPECT_GE(*values.begin(), 0);
  EXPECT_LE(*values.rbegin(), 3);
  EXPECT_GT(values.size(), 1u);
}

TEST(Riding, TheRiderSplashesEachTimeItFallsIntoTheWater) {
  GameWorld world;
  world.Start();
  Player& p = world.player();
  engine::Transform& rider = p.character()->transform();
  world.platform.RunFor(0.2);
  rider.SetParent(&p.transform(), true);  // thrown off the jet ski, as a crash does
  const int before = world.CountInLevel("Splash");
  for (int fall = 1; fall <= 2; ++fall) {
    // The player floats at about y 0.25, so a local height of -1.2 puts the rider near -0.95,
    // under the surface.
    rider.SetLocalPosition({0, -1.2f, 0});
    world.platform.RunFor(0.1);
    ASSERT_EQ(world.CountInLevel("Splash"), before + fall);
    EXPECT_FLOAT_EQ(world.LastInLevel().transform().localScale().x, 2);
    // The splash appears half a unit above the rider, and the 0.05 tolerance allows for slight
    // movement since it was spawned.
    const engine::Vec3 expected = rider.position() + engine::Vec3{0, 0.5f, 0};
    EXPECT_LT(engine::Distance(world.LastInLevel().transform().position(), expected), 0.05f);
    // Lifting the rider clear of the water makes the next drop a new entry, so the second pass
    // expects one more splash.
    rider.SetLocalPosition({0, 3, 0});
    world.platform.RunFor(0.1);
  }
}

}  // namespace
}  // namespace Orvane::test
