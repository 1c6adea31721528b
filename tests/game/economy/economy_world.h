#pragma once
// A headless world for the economy and screen tests: an engine with the game's component
// types, a driven 60 fps clock, and fixture scenes written as prefab JSON in the test. With a
// data folder the preferences live in SQLite there, so a second world on the same folder is a
// restart of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "game/core/core_registration.h"
#include "game/economy/economy_registration.h"
#include "game/player/player_registration.h"
#include "game/ui/ui_registration.h"
#include "game/ui/hud_registration.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace Orvane::testing {

class EconomyWorld {
 public:
  explicit EconomyWorld(std::filesystem::path dataFolder = {}, std::string assetsRoot = engine::DefaultAssetsRoot())
      : engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 7, .dataFolder = std::move(dataFolder), .assetsRoot = std::move(assetsRoot)})),
        platform(engine) {
    GameUtils::RegisterServicesComponents(engine.components());
    GameUtils::RegisterServicesAssetLoaders(engine.resources());
    RegisterGameCoreComponents(engine.components());
    RegisterPlayerComponents(engine.components());
    RegisterEconomyComponents(engine.components());
    RegisterGameUiComponents(engine.components());
    RegisterHudComponents(engine.components());  // the home screen's hints
  }

  /// Builds `document` into the scene as a root; fails the test when it does not load.
  engine::GameObject* Spawn(const engine::Json& document) {
    std::string error;
    prefabs_.push_back(engine::Prefab::Compile("fixture.json", document, engine.resources(), error));
    EXPECT_TRUE(prefabs_.back()) << error;
    if (!prefabs_.back()) return nullptr;
    engine::GameObject* root = prefabs_.back()->Instantiate(engine);
    EXPECT_NE(root, nullptr);
    return root;
  }
  /// Runs one frame (Start runs in the first).
  void Frame() { platform.Step(); }
  void Frames(int n) { platform.RunFrames(n); }
  void RunFor(double seconds) { platform.RunFor(seconds); }

  engine::Engine engine;
  platform::HeadlessPlatform platform;

 private:
  std::vector<std::shared_ptr<engine::Prefab>> prefabs_;
};

/// The data store and the currency manager with a diamond item, as the game scene has them.
inline engine::Json StoreAndCurrencies() {
  return engine::Json::parse(R"({"name": "Economy", "children": [
    {"name": "DataManager", "components": [{"type": "DataManager"}]},
    {"name": "Currencies", "components": [{"type": "CurrencyManager"}, {"type": "CurrencyItem", "currencyType": "Gem"}]}
  ]})");
}

}  // namespace Orvane::testing
