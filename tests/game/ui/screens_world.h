#pragma once
// The fixture scene of the screen tests (tests/game/ui/fixtures/Scenes/Screens.json) in a
// headless world: the game object with its store, level loader, currencies and camera
// director, a player head, every screen and a shop of four slots. One frame after loading
// the game has entered Home. The resource root is assembled in a scratch folder from the
// screens' own fixtures and the game fixtures' services configuration and tap sound.

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/economy/currency_manager.h"
#include "tests/game/economy/economy_world.h"
#include "tests/support/fixture_tree.h"
#include "tests/support/temp_folder.h"

namespace Orvane::testing {

// The screens' resource root, a base of ScreensWorld so that it is assembled before the
// world's engine reads it and removed after.
class ScreensFixture {
 protected:
  ScreensFixture()
      : fixtureRoot_(engine::testing::AssembleFixtureTree(
            fixtureFolder_ / "assets",
            {{.folder = SR_SOURCE_DIR "/tests/game/ui/fixtures"},
             {.folder = SR_SOURCE_DIR "/tests/game/fixtures",
              .files = {"OVConfigData.json", {"Sounds/Effects/Win.wav", "Sounds/Effects/Tap.wav"}}}})) {}

  engine::testing::TempFolder fixtureFolder_;
  std::string fixtureRoot_;
};

class ScreensWorld : private ScreensFixture, public EconomyWorld {
 public:
  explicit ScreensWorld(std::filesystem::path dataFolder = {}) : EconomyWorld(std::move(dataFolder), fixtureRoot_) {
    scene_ = engine.resources().Load<engine::Prefab>("Scenes/Screens");
    EXPECT_TRUE(scene_);
    if (scene_) scene_->Instantiate(engine);
    Frame();
  }

  Game& game() { return *OVBehaviour::GAME; }
  Map* map() { return game().map(); }
  CurrencyManager& currencies() { return *CurrencyManager::Instance; }
  int gems() { return currencies().GetCurrency(CurrencyManager::CurrencyType::Gem); }
  void SetGems(int value) { currencies().SetCurrency(CurrencyManager::CurrencyType::Gem, value); }

  /// The object at `path` below the game object ("Canvas/Home").
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* o = engine.scene().Find("Game/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  void Press(const std::string& path) { Object(path).GetComponent<engine::Button>()->Press(); }
  std::string TextOf(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text(); }

 private:
  std::shared_ptr<engine::Prefab> scene_;
};

}  // namespace Orvane::testing
