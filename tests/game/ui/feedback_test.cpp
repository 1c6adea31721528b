// The tap sound of the screens' buttons, through the services, as the settings allow.

#include <gtest/gtest.h>

#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "tests/game/ui/screens_world.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

// Counts the voices present now, not the taps so far, so two taps 0.5 s apart give 1 each time
// once the first sound has ended.
int TapVoices(ScreensWorld& world) {
  int n = 0;
  for (const auto& voice : world.platform.audio().voices()) n += voice.clip->name() == "Tap";
  return n;
}

TEST(ScreenFeedback, EveryScreenButtonTapSoundsUnlessTheSoundSwitchIsOff) {
  for (bool soundOn : {true, false}) {
    engine::LogCapture log;
    ScreensWorld world;
    ASSERT_NE(OVBehaviour::OVMANAGER.Get(), nullptr);
    // Each pass has its own world, which starts with the sound on, as the first pass shows; that
    // is why a single toggle is enough to switch it off.
    if (!soundOn) OVBehaviour::OVMANAGER->dataManager()->ToggleSoundEffect();
    world.Press("Canvas/Home/Play");
    world.Frame();
    EXPECT_EQ(TapVoices(world), soundOn ? 1 : 0);
    world.RunFor(0.5);
    world.Press("Canvas/InGame/Back");
    world.Frame();
    EXPECT_EQ(TapVoices(world), soundOn ? 1 : 0) << "the first tap's sound has ended, the second one plays";
    EXPECT_EQ(world.game().state(), Game::States::Home);
  }
}

}  // namespace
}  // namespace Orvane
