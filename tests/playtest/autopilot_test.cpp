// The autopilot on the play-testing fixture with an obstacle block put on the middle of the
// track: left alone the jet ski crashes into it; the autopilot steers round it and wins.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/prefab.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/game_registration.h"
#include "game/game_scene.h"
#include "game/player/player.h"
#include "game/track/obstacle_behaviour.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "playtest/autopilot.h"
#include "tests/playtest/playtest_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace {

// A floating block: the rider touching it stops the ride and loses the run, as the track's
// obstacles do. The autopilot knows it only as an obstacle, as it knows the track's.
class BlockObstacle : public Orvane::ObstacleBehaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject().tag() != "Player" || !PLAYER || !GAME) return;
    PLAYER->StopPlayer();
    GAME->Lose();
  }
  std::span<const Orvane::Player::States> ClearedBy(const engine::Aabb&) const override {
    static constexpr Orvane::Player::States JUMP[] = {Orvane::Player::States::Jump};
    return JUMP;
  }
};

class AutopilotWorld {
 public:
  AutopilotWorld()
      : engine(engine::testing::WithTestBackends(engine::EngineConfig{
            .seed = 3, .dataFolder = {}, .assetsRoot = test::AssemblePlaytestFixture(fixture / "assets")})),
        platform(engine) {
    Orvane::GameUtils::RegisterServicesComponents(engine.components());
    Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
    Orvane::RegisterGameComponents(engine.components());
    scene = Orvane::StartGameScene(engine);
    EXPECT_TRUE(scene);
    platform.Step();
  }

  Orvane::Game& game() { return *Orvane::OVBehaviour::GAME; }
  Orvane::Player& player() { return *Orvane::OVBehaviour::PLAYER; }

  /// A block 3 units wide across the middle of the track at `z`.
  void PutBlockAt(float z) {
    engine::GameObject* block = engine.scene().CreateGameObject("Block", &game().map()->transform());
    block->transform().SetLocalPosition({0, 0.8f, z});
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({3, 2, 1});
    block->AddComponent<BlockObstacle>();
  }

  /// Frames until the game leaves Playing or `seconds` pass; the autopilot plays when given.
  Orvane::Game::States RideOut(playtest::Autopilot* pilot, double seconds, float& closestX) {
    closestX = 0;
    for (double until = engine.time().unscaledTime() + seconds; engine.time().unscaledTime() < until;) {
      if (pilot) pilot->BeforeFrame(engine);
      platform.Step();
      const float z = player().transform().position().z;
      if (z > 48 && z < 52) closestX = std::max(closestX, std::abs(player().transform().position().x));
      const auto state = game().state();
      if (state == Orvane::Game::States::Win || state == Orvane::Game::States::Lose) return state;
    }
    return game().state();
  }

  // Before the engine, which reads the fixture assembled in it.
  engine::testing::TempFolder fixture;
  engine::Engine engine;
  platform::HeadlessPlatform platform;
  std::shared_ptr<engine::Prefab> scene;
};

TEST(Autopilot, SteersRoundAnObstacleThatEndsTheRunOfAJetSkiLeftAlone) {
  float x = 0;
  {
    AutopilotWorld alone;
    alone.PutBlockAt(50);
    alone.game().SetState(Orvane::Game::States::Playing);
    EXPECT_EQ(alone.RideOut(nullptr, 30, x), Orvane::Game::States::Lose);
    EXPECT_LT(alone.player().transform().position().z, 52);
  }
  AutopilotWorld world;
  world.PutBlockAt(50);
  playtest::Autopilot pilot(1);
  EXPECT_EQ(world.RideOut(&pilot, 60, x), Orvane::Game::States::Win);
  EXPECT_GT(x, 1.5f + 0.5f) << "passed the block on a line clear of it";
  EXPECT_EQ(pilot.runsPlayed(), 0) << "the run is counted once its end screen is seen";
  for (int i = 0; i < 600 && !pilot.finished(); ++i) {
    pilot.BeforeFrame(world.engine);
    world.platform.Step();
  }
  EXPECT_TRUE(pilot.finished());
  EXPECT_EQ(pilot.wins(), 1);
  EXPECT_EQ(world.game().state(), Orvane::Game::States::Home);
}

}  // namespace
