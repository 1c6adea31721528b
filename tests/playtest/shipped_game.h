#pragma once
// The shipped game (assets/) started in process as the program starts it, headless, from a
// first launch with the given seed: its product named, configuration, the services' root, then
// the scene. The AB sample is the one drawn at a first launch, or `sample` when given
// ("control" for none).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "game/game_product.h"
#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/run_configuration.h"
#include "gameutils/root/services_start.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace test {

class ShippedGameWorld {
 public:
  /// `level`: the level counter a save already holds (0: a first launch's level 1).
  ShippedGameWorld(std::uint64_t seed, const char* sample, int level = 0)
      : engine(engine::testing::WithTestBackends({.seed = seed,
                                                    .dataFolder = {},
                                                    .assetsRoot = std::string(SR_SOURCE_DIR "/assets"),
                                                    .product = Orvane::GameProduct()})),
        platform(engine) {
    if (sample)
      engine.prefs().SetString(Orvane::GameUtils::ABTestingManager::PLAYER_SAMPLE, std::string("1-") + sample);
    if (level > 0) engine.prefs().SetInt("LEVEL1", level);
    Orvane::GameUtils::RegisterServicesComponents(engine.components());
    Orvane::GameUtils::RegisterServicesAssetLoaders(engine.resources());
    Orvane::RegisterGameComponents(engine.components());
    std::string error;
    configuration = Orvane::GameUtils::LoadRunConfiguration(engine.resources(), "", error);
    EXPECT_TRUE(configuration) << error;
    Orvane::GameUtils::StartServices(engine);
    scene = Orvane::StartGameScene(engine);
    EXPECT_TRUE(scene);
    platform.Step();
  }

  engine::Engine engine;
  platform::HeadlessPlatform platform;
  std::optional<Orvane::GameUtils::RunConfiguration> configuration;
  std::shared_ptr<engine::Prefab> scene;
};

}  // namespace test
