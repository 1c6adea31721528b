// The autopilot on the track's own pieces (the game's track test world): it gets past each
// kind of obstacle on the middle line, steering round it or, in the one-line variant where
// steering does nothing, with a trick; and it wins the finale's minigame.

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/skills/b_skill_action.h"
#include "playtest/autopilot.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

// The track world's screens have no canvas (its tests press buttons directly); the autopilot
// taps through the event system, so the screens get one, as in the game scene.
void StartWithTappableScreens(TrackWorld& world) {
  world.Start();
  engine::GameObject& menus = world.object("Game/Menus");
  menus.AddComponent<engine::Canvas>();
  menus.SetActive(false);
  menus.SetActive(true);
}

struct RideResult {
  Game::States state;
  float z;
};

// Rides with the autopilot until the run ends or the jet ski is `pastZ` down the track.
RideResult RideWithAutopilot(TrackWorld& world, playtest::Autopilot& pilot, float pastZ, double seconds) {
  const double until = world.engine.time().unscaledTime() + seconds;
  while (world.engine.time().unscaledTime() < until) {
    pilot.BeforeFrame(world.engine);
    world.platform.Step();
    const float z = world.player().transform().position().z;
    if (world.game().state() != Game::States::Playing || z > pastZ) return {world.game().state(), z};
  }
  return {world.game().state(), world.player().transform().position().z};
}

TEST(AutopilotOnTheTrack, GetsPastEachObstacleOnTheMiddleLineByStearingOrByATrick) {
  for (const bool oneLine : {false, true})
    for (const char* prefab : {"Track/Prefabs/Float", "Track/Prefabs/Bar", "Track/Prefabs/Shark"}) {
      TrackWorld world;
      if (oneLine) world.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-OneLine");
      StartWithTappableScreens(world);
      ASSERT_EQ(world.game().ABOneLine(), oneLine);
      world.Place(prefab, 40, 0.5f);
      world.Play();
      playtest::Autopilot pilot(1);
      const RideResult ride = RideWithAutopilot(world, pilot, 50, 10);
      EXPECT_EQ(ride.state, Game::States::Playing) << prefab << (oneLine ? " one line" : " steering");
      EXPECT_GT(ride.z, 50) << prefab << (oneLine ? " one line" : " steering");
    }
}

TEST(AutopilotOnTheTrack, ATutorialHaltIsResumedWithTheTaughtSkill) {
  TrackWorld world;
  world.engine.prefs().SetString("OV_PLAYER_SAMPLE", "1-Tutorial");
  StartWithTappableScreens(world);
  world.Place("Track/Prefabs/TutorialRoll", 8);
  world.Play();
  world.platform.Step();
  world.SkillButton("Roll").GetComponent<BSkillAction>()->UnlockSkill();
  playtest::Autopilot pilot(1);
  bool halted = false, rolled = false;
  for (int frame = 0; frame < 300 && world.player().transform().position().z < 20; ++frame) {
    pilot.BeforeFrame(world.engine);
    world.platform.Step();
    halted = halted || world.player().stopMove();
    rolled = rolled || world.player().state() == Player::States::Roll;
  }
  EXPECT_TRUE(halted);
  EXPECT_TRUE(rolled) << "the pulsing Roll button was the one tapped";
  EXPECT_GT(world.player().transform().position().z, 20);
  EXPECT_EQ(world.game().state(), Game::States::Playing);
}

TEST(AutopilotOnTheTrack, TapsTheFinaleMinigameInsideItsZone) {
  TrackWorld world;
  StartWithTappableScreens(world);
  // The fixture panel centres its gauge images over the tap button; the button goes below them.
  world.object("Game/Menus/InGame/Minigame/Tap").GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -400});
  world.Play();
  playtest::Autopilot pilot(1);
  const RideResult ride = RideWithAutopilot(world, pilot, 1e9f, 60);
  EXPECT_EQ(ride.state, Game::States::Win);
  EXPECT_TRUE(world.rider().GetBool("CheckSuccess")) << "the minigame was passed";
}

}  // namespace
}  // namespace Orvane::test
