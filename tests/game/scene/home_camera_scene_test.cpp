// Back to Home in the shipped game: entering Home rebuilds the level with the rider at its start,
// and the view cuts there. From the first frame of Home the rider stands where the home view
// frames it, after a won run (the view was at the deck chair at the far end of the track) as
// after a lost one (it was at the crash), instead of the camera sweeping back along the track.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/player.h"
#include "tests/game/scene/scene_world.h"

namespace Orvane::test {
namespace {

// Where the rider is on screen (viewport, 0..1 from the bottom-left) as the live camera shows it.
engine::Vec3 RiderInView() {
  const engine::Camera* camera = OVBehaviour::CAM->_cameraBrain->gameObject().GetComponent<engine::Camera>();
  return camera->WorldToViewportPoint(OVBehaviour::PLAYER->character()->transform().position());
}

TEST(HomeCamera, FromTheFirstFrameOfHomeTheViewShowsTheRiderAtTheStartAfterAWinOrALoss) {
  struct Case {
    const char* run;
    bool win;
  };
  for (const Case c : {Case{"won", true}, Case{"lost", false}}) {
    engine::testing::TempFolder assets;
    RealGame world(ShippedAssetsWithFixtureLevel(assets));
    ASSERT_TRUE(world.scene);
    world.platform.RunFor(0.5);
    Game& game = world.game();
    const engine::Vec3 home = RiderInView();
    ASSERT_GT(home.z, 0) << "the rider is in front of the home view";

    game.SetState(Game::States::Playing);
    if (c.win) {
      for (int frame = 0; frame < 60 * 40 && game.state() == Game::States::Playing; ++frame) world.platform.Step();
      ASSERT_EQ(game.state(), Game::States::Win);
      world.platform.RunFor(2);
      ASSERT_EQ(OVBehaviour::CAM->GetCurrentVirtualCamera(), OVBehaviour::CAM->CMWin.Get());
    } else {
      world.platform.RunFor(3);
      game.Lose();
      ASSERT_EQ(game.state(), Game::States::Lose);
      world.platform.RunFor(1);
    }
    const float travelled = OVBehaviour::PLAYER->transform().position().z;
    ASSERT_GT(travelled, 40) << c.run << ": the run ended far from the start";

    game.SetState(Game::States::Home);
    world.platform.Step();
    const engine::Vec3 first = RiderInView();
    EXPECT_EQ(OVBehaviour::CAM->GetCurrentVirtualCamera(), OVBehaviour::CAM->CMGame.Get()) << c.run;
    EXPECT_FALSE(OVBehaviour::CAM->_cameraBrain->IsBlending()) << c.run;
    EXPECT_NEAR(first.x, home.x, 0.02f) << c.run << ": the first frame of Home";
    EXPECT_NEAR(first.y, home.y, 0.02f) << c.run << ": the first frame of Home";
    EXPECT_NEAR(first.z, home.z, 0.2f) << c.run << ": the first frame of Home";
  }
}

}  // namespace
}  // namespace Orvane::test
