#pragma once
// The real game as the executable starts it, headless: the engine reads the shipped assets/,
// every services and game component type is registered, the services' prefab starts first and
// the game's scene (Scenes/Game) after it. The run configuration points the analytics at a
// closed local port, so nothing leaves the machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game.h"
#include "game/game_registration.h"
#include "game/game_scene.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/run_configuration.h"
#include "gameutils/root/services_start.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::test {

inline std::string RealAssetsRoot() { return std::string(SR_SOURCE_DIR "/assets"); }

/// A copy of the shipped assets in `folder` with the game fixtures' short level as Maps/Map0
/// (a speed pad, a ring, a ramp, the final ramp and the deck chair); returns its root.
inline std::string ShippedAssetsWithFixtureLevel(const engine::testing::TempFolder& folder) {
  namespace fs = std::filesystem;
  const fs::path root = folder / "assets";
  fs::copy(RealAssetsRoot(), root, fs::copy_options::recursive);
  fs::create_directories(root / "Maps");
  fs::copy_file(std::string(SR_SOURCE_DIR "/tests/game/fixtures/Maps/Map0.json"), root / "Maps" / "Map0.json",
                fs::copy_options::overwrite_existing);
  return root.string();
}

/// Whether two screen rectangles share any area (touching edges do not count).
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Run-configuration overlay of the tests: analytics to a closed port on 127.0.0.1.
inline constexpr const char* LOCAL_ONLY_OVERLAY = R"({"URL_PROD": "http://127.0.0.1:1/v"})";

class RealGame {
 public:
  /// `playerSample`: the AB sample the player is in from the start ("" for none); `overlay`:
  /// the run configuration laid over the shipped one.
  explicit RealGame(std::string assetsRoot = RealAssetsRoot(), const std::string& playerSample = "",
                    const std::string& overlay = LOCAL_ONLY_OVERLAY)
      : engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 7, .dataFolder = {}, .assetsRoot = std::move(assetsRoot)})),
        platform(engine, {.frameSeconds = 1.0 / 60.0, .screenWidth = 1248, .screenHeight = 2688}) {
    if (!playerSample.empty()) engine.prefs().SetString(GameUtils::ABTestingManager::PLAYER_SAMPLE, "1-" + playerSample);
    GameUtils::RegisterServicesComponents(engine.components());
    GameUtils::RegisterServicesAssetLoaders(engine.resources());
    RegisterGameComponents(engine.components());
    std::ofstream(folder / "overlay.json") << overlay;
    std::string error;
    run = GameUtils::LoadRunConfiguration(engine.resources(), (folder / "overlay.json").string(), error);
    EXPECT_TRUE(run) << error;
    services = GameUtils::StartServices(engine);
    scene = StartGameScene(engine);
  }

  Game& game() const { return *OVBehaviour::GAME; }
  engine::GameObject* Find(const std::string& path) { return engine.scene().Find(path); }

  engine::testing::TempFolder folder;
  engine::Engine engine;
  platform::HeadlessPlatform platform;
  std::optional<GameUtils::RunConfiguration> run;
  GameUtils::OVManager* services = nullptr;
  std::shared_ptr<engine::Prefab> scene;
};

}  // namespace Orvane::test
