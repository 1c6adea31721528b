// The sounds of a run's moments, through the services' sound manager, as the settings allow.

#include "game/core/game_feedback.h"

#include <map>
#include <set>
#include <string>

#include "gameutils/data/ov_data_manager.h"
#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

int VoicesOf(GameWorld& world, const std::string& clip) {
  int n = 0;
  for (const auto& voice : world.platform.audio().voices()) n += voice.clip->name() == clip;
  return n;
}

// The waits follow the order of the track, so a single ride meets the moments in turn. Each wait
// is followed by one more step before voices are counted, so a sound started by the change has a
// frame to show up.
TEST(Feedback, ARunSoundsItsBoostRampSplashAndWin) {
  GameWorld world;
  world.Start();
  world.platform.RunFor(0.5);
  EXPECT_EQ(VoicesOf(world, "Splash"), 0);  // settling at the spawn point is silent
  world.Play();
  Player& p = world.player();
  ASSERT_TRUE(world.RunUntil([&] { return p.speed() > Player::INITIAL_SPEED; }, 3));
  world.platform.Step();
  EXPECT_EQ(VoicesOf(world, "Boost"), 1);
  ASSERT_TRUE(world.RunUntil([&] { return p.jump(); }, 8));
  world.platform.Step();
  EXPECT_EQ(VoicesOf(world, "Ramp"), 1);
  ASSERT_TRUE(world.RunUntil([&] { return !p.jump(); }, 4));
  world.platform.Step();
  EXPECT_EQ(VoicesOf(world, "Splash"), 1);
  world.game().Win();
  world.platform.Step();
  EXPECT_EQ(VoicesOf(world, "Win"), 1);
}

// The ramp's slope, met a second time by the pitching model, and the water, met again as the
// model levels after the landing, are still one take-off and one touch-down.
TEST(Feedback, ARideToTheFinalRampSoundsEachMomentOnce) {
  GameWorld world;
  world.Start();
  world.Play();
  std::map<std::string, std::set<engine::VoiceId>> started;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        for (const auto& voice : world.platform.audio().voices()) started[voice.clip->name()].insert(voice.id);
        return world.player().stopMove();
      },
      15));
  for (const char* moment : {"Boost", "Ramp", "Splash"}) EXPECT_EQ(started[moment].size(), 1u) << moment;
}

TEST(Feedback, TheSoundSwitchOfTheSettingsSilencesALoss) {
  // Both switch positions run in fresh worlds: the first pass shows that Lose() does sound, so the
  // zero of the second is down to the switch.
  for (bool soundOn : {true, false}) {
    GameWorld world;
    world.Start();
    // A toggle flips the setting, so this relies on a fresh world starting with sound on.
    if (!soundOn) world.services().dataManager()->ToggleSoundEffect();
    world.Play();
    world.game().Lose();
    world.platform.Step();
    EXPECT_EQ(VoicesOf(world, "Lose"), soundOn ? 1 : 0);
  }
}

}  // namespace
}  // namespace Orvane::test
