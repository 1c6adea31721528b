// The track's moments reach the services' VibrationManager (the same calls play the named sound
// effects through the SoundManager, which this scene does not carry).

#include <gtest/gtest.h>

#include "game/core/game_feedback.h"
#include "gameutils/sound/vibration_manager.h"
#include "tests/game/track/track_world.h"

namespace Orvane::test {
namespace {

using sdk::HapticType;

int Played(HapticType type) { return OVBehaviour::OVMANAGER->vibrationManager()->haptics()->playedCount(type); }

TEST(Feedback, ADiamondAndACrashOnARideFeelLikeThem) {
  TrackWorld world;
  world.Start();
  world.Place("Track/Prefabs/Diamond", 6, 0.5f, 1);
  world.Place("Track/Prefabs/Bar", 12);
  world.Play();
  ASSERT_TRUE(world.RunUntil([&] { return world.player().stopMove(); }, 2));
  EXPECT_EQ(Played(HapticType::Selection), 1) << "the diamond";
  EXPECT_EQ(Played(HapticType::HeavyImpact), 1) << "the crash";
}

}  // namespace
}  // namespace Orvane::test
