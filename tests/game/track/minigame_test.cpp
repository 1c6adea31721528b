// The quick-time minigame: activation (slow motion, zone), the zone test, the tap and timeout
// outcomes with their clocks, and a whole finale where a passed challenge triples the run's
// diamonds.

#include <gtest/gtest.h>

#include <string>

#include "game/track/minigame.h"
#include "game/ui/menu_game.h"
#include "gameutils/sound/vibration_manager.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// A world on the fixture level with the challenge opened by the in-game screen, as at the end
// of the final ramp (the ride itself is stopped so that only the challenge runs).
struct Challenge : TrackWorld {
  // The player is stopped before the challenge opens, so neither an obstacle nor the end of the
  // track can interfere while the gauge runs.
  Challenge() {
    Start();
    Play();
    platform.Step();
    player().StopPlayer();
    screen().ActiveQTE();
  }
  // The cast is unchecked and relies on the fixture's in-game menu being a MenuGame.
  MenuGame& screen() { return static_cast<MenuGame&>(*game().menuGame); }
  engine::GameObject& panel() { return object("Game/Menus/InGame/Minigame"); }
  Minigame& minigame() { return *panel().GetComponent<Minigame>(); }
  /// Opens the panel (1 s of game time after ActiveQTE) and shows its first frame.
  void Open() {
    ASSERT_TRUE(RunUntil([&] { return panel().activeSelf(); }, 2));
  }
  void Tap() { minigame().bUnlock->Press(); }
  // Hiding the unlock button marks the judgement, whether it came from a tap or from the timeout.
  // The panel itself stays open a while longer, so it can't serve as the sign.
  bool Decided() { return !minigame().bUnlock->gameObject().activeSelf(); }
  // Game time runs at a tenth of its speed during the challenge, so spans that a player would feel
  // are measured on the unscaled clock.
  double realNow() const { return engine.time().unscaledTime(); }
};

TEST(Minigame, OpensInSlowMotionWithAFreshZoneOnTheGauge) {
  Challenge world;
  world.Open();
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 0.1f);
  // The physics step shrinks with the time scale, 0.02 times 0.1, so physics keeps the same number
  // of steps per real second.
  EXPECT_FLOAT_EQ(world.engine.time().fixedDeltaTime(), 0.002f);
  Minigame& m = world.minigame();
  const float z = m.BarZoneCorrect->fillAmount();
  EXPECT_GE(z, 0.5f);
  EXPECT_LE(z, 0.85f);
  EXPECT_EQ(m.ZoneCorrect->sizeDelta(), (engine::Vec2{200, 90}));
  // The fill from 0 to 1 maps onto a bar 1000 units wide and centred on zero: 0.5 gives 0, and the
  // upper limit 0.85 gives 350.
  EXPECT_FLOAT_EQ(m.ZoneCorrect->anchoredPosition().x, 1000 * z - 500);
  EXPECT_EQ(m.text->text(), "");
}

TEST(Minigame, TheButtonIsGreenExactlyWhileTheGaugeIsWithinATenthOfTheZoneCentre) {
  Challenge world;
  world.Open();
  Minigame& m = world.minigame();
  // Fixing the centre replaces the random draw and puts the accepted range at 0.4 to 0.6.
  m.BarZoneCorrect->SetFillAmount(0.5f);
  bool sawJustBelow = false;
  // Each frame tests the gauge before moving it on, so the outcome belongs to the value read
  // before the step. Comparing with the new value would fail at both edges.
  float previous = m.gauge();  // the value the next frame's test reads
  while (previous < 0.7f) {
    world.platform.Step();
    const bool inside = previous >= 0.5f - 0.1f && previous <= 0.5f + 0.1f;  // both ends included
    ASSERT_EQ(m.canUnlock(), inside) << previous;
    ASSERT_EQ(m.bUnlockColor->color().g, inside ? 1.0f : 0.2028302f) << previous;
    // Makes sure that a sample fell just under the lower edge, or the boundary would go untested.
    // A gauge that fills in three seconds moves about 0.0056 per frame on average, less than this
    // 0.01 window.
    sawJustBelow |= previous >= 0.39f && previous < 0.4f;
    previous = m.gauge();
  }
  EXPECT_TRUE(sawJustBelow);
}

TEST(Minigame, WithoutATapTheGaugeTimesOutOnceAfterThreeRealSeconds) {
  Challenge world;
  world.Open();
  const double opened = world.realNow();
  // Set to true beforehand so that the timeout has something to clear; otherwise the later check
  // would pass without it.
  world.rider().SetBool("CheckSuccess", true);
  ASSERT_TRUE(world.RunUntil([&] { return world.Decided(); }, 5));
  EXPECT_NEAR(world.realNow() - opened, 3.0, 2.0 / 60);
  EXPECT_FALSE(world.rider().GetBool("CheckSuccess"));
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(world.engine.time().fixedDeltaTime(), 0.02f);
  // The clock changes here: the three seconds before the decision are real time, while the closing
  // delay is measured in game time, which runs at normal speed again.
  const double decided = world.now();
  ASSERT_TRUE(world.RunUntil([&] { return !world.panel().activeSelf(); }, 2));
  EXPECT_NEAR(world.now() - decided, 1.0, 1.5 / 60);
}

TEST(Minigame, ATapInTheZoneSucceedsAndKillsTheGauge) {
  Challenge world;
  world.Open();
  Minigame& m = world.minigame();
  m.BarZoneCorrect->SetFillAmount(0.5f);
  // 0.45 is inside the accepted 0.4 to 0.6 with room on both sides, so a frame more or less
  // doesn't alter the verdict.
  ASSERT_TRUE(world.RunUntil([&] { return m.gauge() >= 0.45f; }, 3));
  world.Tap();
  world.Tap();  // a second tap before the judgement changes nothing
  const double tapped = world.realNow();
  ASSERT_TRUE(world.RunUntil([&] { return world.Decided(); }, 1));
  EXPECT_NEAR(world.realNow() - tapped, 0.1, 1.5 / 60);
  EXPECT_TRUE(world.rider().GetBool("CheckSuccess"));
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
  const std::string praise = m.text->text();
  EXPECT_TRUE(praise == "Nice !" || praise == "Amazing !" || praise == "Super !" || praise == "Excellent !") << praise;
  EXPECT_EQ(m.text->rectTransform().anchoredPosition(), (engine::Vec2{0, 1200}));
  EXPECT_EQ(TrackWorld::CountChildren(world.player().gameObject(), "Sparkle"), 1);
  world.platform.RunFor(0.55);
  // Rotating the forward axis gives the direction the player faces. A z of -1 means a half turn
  // from the direction of travel.
  const engine::Vec3 forward = world.player().transform().rotation() * engine::Vec3{0, 0, 1};
  EXPECT_NEAR(forward.z, -1, 1e-3) << "the player faces back along the track";
  // The killed gauge never times out.
  world.platform.RunFor(4);
  EXPECT_TRUE(world.rider().GetBool("CheckSuccess"));
  EXPECT_FALSE(world.panel().activeSelf());
}

TEST(Minigame, ATapOutsideTheZoneMissesAndLeavesTheResultAlone) {
  // Both starting values are tried because a miss must write neither true nor false. That sets it
  // apart from the timeout, which clears the flag.
  for (bool before : {false, true}) {
    Challenge world;
    world.Open();
    Minigame& m = world.minigame();
    m.BarZoneCorrect->SetFillAmount(0.5f);
    world.rider().SetBool("CheckSuccess", before);
    ASSERT_TRUE(world.RunUntil([&] { return m.gauge() >= 0.2f; }, 3));
    world.Tap();
    ASSERT_TRUE(world.RunUntil([&] { return world.Decided(); }, 1));
    EXPECT_EQ(world.rider().GetBool("CheckSuccess"), before);
    EXPECT_EQ(m.text->text(), "");
    EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
    world.platform.RunFor(4);
    EXPECT_EQ(world.rider().GetBool("CheckSuccess"), before) << "no timeout after a tap";
  }
}

TEST(Minigame, LeavingTheRunDuringTheChallengeRestoresNormalTimeAndClosesThePanel) {
  Challenge world;
  world.Open();
  world.game().SetState(Game::States::Home);
  world.platform.Step();
  EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(world.panel().activeSelf());
  // A new run follows to show that leaving also cancelled the pending challenge and did not merely
  // hide its panel.
  world.Play();
  world.platform.Step();
  EXPECT_FALSE(world.panel().activeSelf()) << "the next run does not open it early";
}

TEST(Minigame, ASuccessAndAMissAreFeltDifferently) {
  for (bool inZone : {true, false}) {
    Challenge world;
    world.Open();
    Minigame& m = world.minigame();
    m.BarZoneCorrect->SetFillAmount(0.5f);
    sdk::Haptics& haptics = *world.services().vibrationManager()->haptics();
    // Against a zone centred on 0.5, a gauge of 0.45 is a hit and 0.2 lies well below the 0.4
    // edge.
    ASSERT_TRUE(world.RunUntil([&] { return m.gauge() >= (inZone ? 0.45f : 0.2f); }, 3));
    world.Tap();
    ASSERT_TRUE(world.RunUntil([&] { return world.Decided(); }, 1));
    EXPECT_EQ(haptics.playedCount(sdk::HapticType::Success), inZone ? 1 : 0);
    EXPECT_EQ(haptics.playedCount(sdk::HapticType::Failure), inZone ? 0 : 1);
  }
}

TEST(Minigame, EachActivationDrawsItsOwnZone) {
  Challenge world;
  world.Open();
  const float first = world.minigame().BarZoneCorrect->fillAmount();
  // Switching the panel off and on is enough to start a new activation, which must draw another
  // zone and put the gauge back to zero.
  world.panel().SetActive(false);
  world.panel().SetActive(true);
  EXPECT_NE(world.minigame().BarZoneCorrect->fillAmount(), first);
  EXPECT_FLOAT_EQ(world.minigame().gauge(), 0.0f);
}

}  // namespace
}  // namespace Orvane::test

namespace Orvane::test {
namespace {

// A whole run of the fixture level up to the deck chair, tapping inside the zone or not at all.
TEST(Finale, APassedChallengeTriplesTheRunsDiamondsAndShowsTheSign) {
  for (bool tap : {true, false}) {
    TrackWorld world;
    world.Start();
    world.Place("Track/Prefabs/Diamond", 10, 0.5f, 1);
    world.Play();
    engine::GameObject& panel = world.object("Game/Menus/InGame/Minigame");
    ASSERT_TRUE(world.RunUntil([&] { return panel.activeSelf(); }, 20)) << tap;
    auto& m = *panel.GetComponent<Minigame>();
    if (tap) {
      // Waits for the game's own verdict instead of a fixed gauge value, because the zone here is
      // the one drawn at random.
      ASSERT_TRUE(world.RunUntil([&] { return m.canUnlock(); }, 4));
      m.bUnlock->Press();
    }
    ASSERT_TRUE(world.RunUntil([&] { return world.game().state() == Game::States::Win; }, 20)) << tap;
    // The single diamond is worth 5, and a passed challenge makes that 15. Without a tap the gauge
    // times out, yet the run is still won with the plain 5.
    EXPECT_EQ(world.map()->currentGems, tap ? 15 : 5) << tap;
    EXPECT_EQ(world.object("Game/Menus/Win/X3").activeSelf(), tap);
  }
}

}  // namespace
}  // namespace Orvane::test
