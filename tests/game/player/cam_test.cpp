// The camera director: one phase camera at a time, the shop's priority, the shake.

#include "game/player/cam.h"

#include "tests/game/game_world.h"

namespace Orvane::test {
namespace {

// Names of the switched-on virtual cameras, in scene order.
std::string CamerasOn(GameWorld& world) {
  std::string out;
  for (auto* c : world.engine.scene().FindAll<engine::VirtualCamera>())
    out += (out.empty() ? "" : " ") + c->gameObject().name();
  return out;
}

std::string Live(GameWorld& world) {
  world.platform.Step();  // the brain picks at its next step
  engine::VirtualCamera* live = world.cam().GetCurrentVirtualCamera();
  return live ? live->gameObject().name() : "";
}

TEST(Cam, EachPhaseSwitchLeavesOnePhaseCameraOnBesideTheShopCamera) {
  GameWorld world;
  world.Start();
  EXPECT_EQ(Live(world), "CMGame");
  struct Step {
    void (Cam::*switchTo)();
    const char* on;
  };
  const Step steps[] = {{&Cam::CamInGameSpeed, "CMGameSpeed CMShop"},
                        {&Cam::CamInEnding, "CMEnding CMShop"},
                        {&Cam::CamInWin, "CMWin CMShop"},
                        {&Cam::CamInGame, "CMGame CMShop"}};
  for (const Step& s : steps) {
    (world.cam().*s.switchTo)();
    EXPECT_EQ(CamerasOn(world), s.on);
    EXPECT_EQ(Live(world), std::string(s.on).substr(0, std::string(s.on).find(' ')));
  }
  // Two switches before the brain looks again still leave one phase camera on.
  world.cam().CamInGameSpeed();
  world.cam().CamInEnding();
  EXPECT_EQ(CamerasOn(world), "CMEnding CMShop");
}

TEST(Cam, HomeAfterAWinGoesBackToTheRidingCamera) {
  GameWorld world;
  world.Start();
  world.Play();
  world.cam().CamInWin();
  world.game().Win();
  EXPECT_EQ(Live(world), "CMWin");
  world.game().SetState(Game::States::Home);
  EXPECT_EQ(Live(world), "CMGame");
  EXPECT_EQ(CamerasOn(world), "CMGame CMShop");
}

TEST(Cam, TheShopTakesOverByPriorityAloneAndSurvivesASwitchWhileLive) {
  GameWorld world;
  world.Start();
  world.cam().CamInShop(true);
  EXPECT_EQ(world.cam().CMShop->priority(), 20);
  EXPECT_EQ(CamerasOn(world), "CMGame CMShop");
  EXPECT_EQ(Live(world), "CMShop");
  world.cam().CamInGame();  // e.g. a reset while the shop view is live
  EXPECT_EQ(CamerasOn(world), "CMGame CMShop");
  world.cam().CamInShop(false);
  EXPECT_EQ(world.cam().CMShop->priority(), 2);
  EXPECT_EQ(Live(world), "CMGame");
}

TEST(Cam, AShakeLastsItsDelayInGameTime) {
  for (float scale : {1.0f, 0.1f}) {
    GameWorld world;
    world.Start();
    world.game().SlowMotion(scale);
    world.cam().CamShake(3, 0.2f);
    engine::VirtualCamera& riding = *world.cam().CMGameShake();
    EXPECT_FLOAT_EQ(riding.noiseAmplitudeGain(), 3);
    const double realStart = world.engine.time().unscaledTime();
    ASSERT_TRUE(world.RunUntil([&] { return riding.noiseAmplitudeGain() == 0; }, 5)) << scale;
    EXPECT_NEAR(world.engine.time().unscaledTime() - realStart, 0.2 / scale, 1.5 / 60) << scale;
  }
}

}  // namespace
}  // namespace Orvane::test
