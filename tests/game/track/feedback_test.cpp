// The haptics of the track's moments reach the services' VibrationManager (the same calls play
// the named sound effects through the SoundManager, which this scene does not carry).

#include <gtest/gtest.h>

#include "game/track/minigame.h"
#include "game/track/play_feedback.h"
#include "gameutils/sound/vibration_manager.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

using sdk::HapticType;

int Played(HapticType type) { return OVBehaviour::OVMANAGER->vibrationManager()->haptics()->playedCount(type); }

TEST(Feedback, EachMomentPlaysItsHaptic) {
  TrackWorld world;
  world.Start();
  const std::pair<Feedback, HapticType> cases[] = {{Feedback::Diamond, HapticType::LightImpact},
                                                   {Feedback::Crash, HapticType::HeavyImpact},
                                                   {Feedback::Tap, HapticType::Selection},
                                                   {Feedback::MinigameSuccess, HapticType::Success},
                                                   {Feedback::MinigameMiss, HapticType::Failure}};
  for (auto [moment, haptic] : cases) {
    const int before = Played(haptic);
    PlayFeedback(moment);
    EXPECT_EQ(Played(haptic), before + 1) << static_cast<int>(moment);
    world.platform.RunFor(0.1);  // past the rate limit
  }
}

TEST(Feedback, ADiamondAndACrashOnARideFeelLikeThem) {
  TrackWorld world;
  world.Start();
  world.Place("Track/Prefabs/Diamond", 6, 0.5f, 1);
  world.Place("Track/Prefabs/Bar", 12);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  EXPECT_EQ(Played(HapticType::LightImpact), 1);
  EXPECT_EQ(Played(HapticType::HeavyImpact), 1);
}

}  // namespace
}  // namespace Orvane::test
