#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/economy/b_slot_item.h"
#include "tests/game/ui/screens_world.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

// Taps at the buttons' places on screen, through the event system, as a player makes them.
class ScreenTapsTest : public ::testing::Test {
 protected:
  // A little off the button's centre: a button scaled to nothing still has its centre there.
  void TapAt(const std::string& path) {
    const engine::Vec2 c = world.Object(path).GetComponent<engine::RectTransform>()->worldRect().center();
    world.platform.Tap(c.x + 5, c.y + 5);
  }

  engine::LogCapture log;
  ScreensWorld world;
};

TEST_F(ScreenTapsTest, ShopThenPurchaseThenCloseThenPlay) {
  world.RunFor(0.25);  // the start's shop shrink is over
  world.SetGems(60);
  TapAt("Canvas/Home/Shop");
  ASSERT_TRUE(world.Shown("Canvas/Shop"));
  EXPECT_FALSE(world.Shown("Canvas/Home/Shop"));
  world.RunFor(0.3);
  TapAt("Canvas/Shop/Slots/Slot2");
  EXPECT_EQ(world.gems(), 10);
  EXPECT_TRUE(world.Object("Canvas/Shop/Slots/Slot2").GetComponent<BSlotItem>()->isBought());
  TapAt("Canvas/Shop/Close");
  world.RunFor(0.25);
  EXPECT_FALSE(world.Shown("Canvas/Shop"));
  EXPECT_TRUE(world.Shown("Canvas/Home/Shop"));
  TapAt("Canvas/Home/Play");
  EXPECT_EQ(world.game().state(), Game::States::Playing);
}

TEST_F(ScreenTapsTest, NextButtonTakesTapsOnlyOnceItHasPoppedIn) {
  world.Press("Canvas/Home/Play");
  world.Frame();
  world.map()->currentGems = 4;
  world.game().Win();
  world.Frame();
  TapAt("Canvas/Win/Next");  // still at scale 0: nothing is there to hit
  world.RunFor(1);
  EXPECT_EQ(world.game().state(), Game::States::Win);
  world.RunFor(1);
  const int before = world.gems();
  TapAt("Canvas/Win/Next");
  world.RunFor(1);
  EXPECT_EQ(world.game().state(), Game::States::Home);
  EXPECT_EQ(world.gems(), before + 4);
}

}  // namespace
}  // namespace Orvane
