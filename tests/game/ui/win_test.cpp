#include <gtest/gtest.h>

#include "game/ui/menu_win.h"
#include "tests/game/ui/screens_world.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

// The fixture scene has no skill list, so every win takes the path of a player with every
// skill unlocked: result panel, diamond count, next button.
class WinScreenTest : public ::testing::Test {
 protected:
  void WinRun(int runGems) {
    world.Press("Canvas/Home/Play");
    world.Frame();
    world.map()->currentGems = runGems;
    world.game().Win();
    ASSERT_EQ(world.game().state(), Game::States::Win);
  }
  float ScaleOf(const std::string& path) { return world.Object(path).transform().localScale().x; }
  int FlyingDiamonds() {
    int n = 0;
    for (const auto& child : world.Object("Overlay").transform().children()) n += child->isDestroying() ? 0 : 1;
    return n;
  }

  engine::LogCapture log;
  ScreensWorld world;
};

TEST_F(WinScreenTest, WithoutALockedSkillTheResultPanelCountsTheRunsDiamondsThenShowsNext) {
  WinRun(1234);
  EXPECT_TRUE(world.Shown("Canvas/Win"));
  EXPECT_EQ(world.TextOf("Canvas/Win/Background/Gems"), "0");
  EXPECT_EQ(ScaleOf("Canvas/Win/Prediction"), 0);
  world.RunFor(0.25);  // result panel popped in
  EXPECT_NEAR(ScaleOf("Canvas/Win/Background"), 1, 1e-3);
  world.RunFor(0.5);  // halfway through the count
  const std::string midway = world.TextOf("Canvas/Win/Background/Gems");
  EXPECT_NE(midway, "0");
  EXPECT_NE(midway, "1,234");
  world.RunFor(0.55);  // count done (1.3 s)
  EXPECT_EQ(world.TextOf("Canvas/Win/Background/Gems"), "1,234");
  EXPECT_EQ(ScaleOf("Canvas/Win/Next"), 0);  // pulsing until 1.65
  world.RunFor(0.3);
  EXPECT_EQ(ScaleOf("Canvas/Win/Next"), 0);
  world.RunFor(0.35);  // 1.95: next popped in, pulse back at its start scale
  EXPECT_NEAR(ScaleOf("Canvas/Win/Next"), 1, 1e-3);
  EXPECT_NEAR(ScaleOf("Canvas/Win/Background/Gems"), 1, 1e-3);
  EXPECT_EQ(ScaleOf("Canvas/Win/Prediction"), 0);
  EXPECT_FALSE(world.engine.prefs().HasKey("CURRENT_PERCENTAGE1"));  // no progress stored
}

TEST_F(WinScreenTest, NextBurstsTwentyDiamondsAndGrantsTheRunOnceHoweverOftenItIsTapped) {
  WinRun(15);
  world.SetGems(100);
  world.RunFor(2);
  world.Press("Canvas/Win/Next");  // no ad layer: the burst starts at once
  world.Press("Canvas/Win/Next");
  EXPECT_EQ(FlyingDiamonds(), MenuWin::BURST_SPRITES);
  world.RunFor(0.75);
  EXPECT_EQ(world.gems(), 100);
  EXPECT_EQ(world.game().state(), Game::States::Win);
  world.Press("Canvas/Win/Next");
  world.RunFor(0.1);  // 0.8 s after the tap
  EXPECT_EQ(world.gems(), 115);
  EXPECT_EQ(world.game().state(), Game::States::Home);
  EXPECT_FALSE(world.Shown("Canvas/Win"));
  world.RunFor(1.5);  // every diamond has reached the counter
  EXPECT_EQ(FlyingDiamonds(), 0);
  EXPECT_EQ(world.gems(), 115);
  EXPECT_EQ(world.TextOf("Canvas/Hud/Count"), "115");
  EXPECT_NEAR(world.Object("Canvas/Hud/Icon").transform().localScale().x, 1, 1e-3);  // pulse ended
}

TEST_F(WinScreenTest, NextIgnoresTapsUntilItHasPoppedIn) {
  WinRun(15);
  for (double wait : {0.0, 1.0, 0.7}) {  // at 0 s and 1 s hidden, at 1.7 s growing
    world.RunFor(wait);
    world.Press("Canvas/Win/Next");
    EXPECT_EQ(FlyingDiamonds(), 0);
  }
  world.RunFor(0.3);  // 2 s: popped in
  world.Press("Canvas/Win/Next");
  EXPECT_EQ(FlyingDiamonds(), MenuWin::BURST_SPRITES);
}

TEST_F(WinScreenTest, ARunWithoutDiamondsStillCountsPulsesAndBursts) {
  WinRun(0);
  world.SetGems(3);
  world.RunFor(2);
  EXPECT_EQ(world.TextOf("Canvas/Win/Background/Gems"), "0");
  EXPECT_NEAR(ScaleOf("Canvas/Win/Next"), 1, 1e-3);
  world.Press("Canvas/Win/Next");
  EXPECT_EQ(FlyingDiamonds(), MenuWin::BURST_SPRITES);
  world.RunFor(1);
  EXPECT_EQ(world.gems(), 3);
  EXPECT_EQ(world.game().state(), Game::States::Home);
}

TEST_F(WinScreenTest, TheNextWinScreenStartsFromItsResetAndTakesTapsAgain) {
  WinRun(5);
  world.RunFor(2);
  world.Press("Canvas/Win/Next");
  world.RunFor(1);
  ASSERT_EQ(world.game().state(), Game::States::Home);
  WinRun(7);
  EXPECT_EQ(world.TextOf("Canvas/Win/Background/Gems"), "0");
  EXPECT_EQ(ScaleOf("Canvas/Win/Next"), 0);
  world.RunFor(2);
  const int before = world.gems();
  world.Press("Canvas/Win/Next");
  world.RunFor(1);
  EXPECT_EQ(world.gems(), before + 7);
}

}  // namespace
}  // namespace Orvane
