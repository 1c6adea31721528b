/*
 * Drives the home, in-game, lose and settings screens of the fixture scene through their buttons
 * and checks which screen is visible and what happens to the diamonds. Each test gets a new
 * ScreensWorld that already stands on Home, and StartRun takes it from there to Playing. From then
 * on a test presses buttons, changes the game's state directly or lets game time pass.
 */
#include <gtest/gtest.h>

#include "game/ui/menu_game.h"
#include "tests/game/ui/screens_world.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

class MenusTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  ScreensWorld world;

  // Checks each of the four screens both ways, so a second screen left open fails just like a
  // missing one. The shop is not in this list.
  void ExpectOnlyScreen(const char* shown) {
    for (const char* screen : {"Canvas/Home", "Canvas/InGame", "Canvas/Lose", "Canvas/Win"})
      EXPECT_EQ(world.Shown(screen), std::string(screen) == shown) << screen;
  }
  // Needs the Home screen, whose Play button it presses. A failing ASSERT leaves only this helper,
  // not the calling test.
  void StartRun() {
    world.Press("Canvas/Home/Play");
    ASSERT_EQ(world.game().state(), Game::States::Playing);
    world.Frame();
  }
};

TEST_F(MenusTest, SceneStartShowsHomeAndPlayWithoutAnAdStartsTheRunAtOnce) {
  ExpectOnlyScreen("Canvas/Home");
  ASSERT_NE(world.map(), nullptr);
  world.Press("Canvas/Home/Play");  // no ad layer in this scene: the continuation comes at once
  EXPECT_EQ(world.game().state(), Game::States::Playing);
  ExpectOnlyScreen("Canvas/InGame");
  EXPECT_TRUE(world.Shown("Canvas/InGame/Skills"));
  EXPECT_FALSE(world.Shown("Canvas/InGame/Minigame"));
}

TEST_F(MenusTest, BackTakesTheRunsDiamondsBackNeverBelowZeroAndGoesHome) {
  struct Case {
    int balance;
    int runGems;
    int expected;
  };
  // 20 - 12 leaves 8, 5 - 12 would be -7 and stops at 0, and 9 - 0 stays 9. Each round ends on
  // Home, which the next StartRun needs.
  for (const Case c : {Case{20, 12, 8}, Case{5, 12, 0}, Case{9, 0, 9}}) {
    StartRun();
    world.map()->currentGems = c.runGems;
    world.SetGems(c.balance);
    // The Ref turns false once its map is destroyed, where a plain pointer would dangle.
    const engine::Ref<Map> run = world.map();
    world.Press("Canvas/InGame/Back");
    EXPECT_EQ(world.gems(), c.expected) << c.balance << " - " << c.runGems;
    EXPECT_EQ(world.game().state(), Game::States::Home);
    EXPECT_FALSE(run);  // Home rebuilt the level
    EXPECT_NE(world.map(), nullptr);
    ExpectOnlyScreen("Canvas/Home");
  }
}

TEST_F(MenusTest, MinigamePanelOpensOneSecondOfGameTimeAfterTheFinalRamp) {
  StartRun();
  auto* menu = world.Object("Canvas/InGame").GetComponent<MenuGame>();
  menu->ActiveQTE();
  EXPECT_FALSE(world.Shown("Canvas/InGame/Skills"));  // at once
  EXPECT_FALSE(world.Shown("Canvas/InGame/Back")) << "the final jump cannot be abandoned";
  // 0.9 s stays short of the second. The 3 s at time scale 0 add nothing, and the last 0.15 s
  // bring the sum to 1.05 s.
  world.RunFor(0.9);
  EXPECT_FALSE(world.Shown("Canvas/InGame/Minigame"));
  world.engine.time().SetTimeScale(0);  // a full-screen ad freezes game time
  world.RunFor(3);
  EXPECT_FALSE(world.Shown("Canvas/InGame/Minigame"));
  world.engine.time().SetTimeScale(1);
  world.RunFor(0.15);
  EXPECT_TRUE(world.Shown("Canvas/InGame/Minigame"));
  // The next run shows the skill bar and the back button again.
  world.game().SetState(Game::States::Home);
  StartRun();
  EXPECT_TRUE(world.Shown("Canvas/InGame/Skills"));
  EXPECT_TRUE(world.Shown("Canvas/InGame/Back"));
}

TEST_F(MenusTest, LoseShowsTheRetryScreenAndRetryReplaysTheSameMap) {
  StartRun();
  // The name is copied now because going Home replaces the map object. Only the name can show that
  // the same level came back.
  const std::string templateFile = world.map()->gameObject().name();
  world.game().Lose();
  EXPECT_EQ(world.game().state(), Game::States::Lose);
  ExpectOnlyScreen("Canvas/Lose");
  world.Press("Canvas/Lose/Retry");
  EXPECT_EQ(world.game().state(), Game::States::Home);
  ExpectOnlyScreen("Canvas/Home");
  ASSERT_NE(world.map(), nullptr);
  EXPECT_EQ(world.map()->gameObject().name(), templateFile);
  EXPECT_EQ(world.map()->currentGems, 0);
}

TEST_F(MenusTest, SettingsWithoutAPanelIsReportedAndTheHomeScreenStays) {
  world.Press("Canvas/Home/Setting");
  EXPECT_TRUE(log.Contains("no settings panel"));
  ExpectOnlyScreen("Canvas/Home");
}

}  // namespace
}  // namespace Orvane
