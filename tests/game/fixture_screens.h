#pragma once
// The screens of the fixture scene (tests/game/fixtures/Scenes/Game.json), shared by the game's
// tests and benchmarks, and the registration of everything that scene names. The screens are
// plain AMenus: the in-game screen records that the finale opened its quick-time challenge and
// hides the skill bar, as the real one does; the win screen records the level counter it is
// shown with.

#include <string>

#include "engine/engine.h"
#include "game/core/core_registration.h"
#include "game/core/data_manager.h"
#include "game/core/game_screens.h"
#include "game/economy/economy_registration.h"
#include "game/player/player_registration.h"
#include "gameutils/root/root_registration.h"

namespace Orvane::test {

class TestScreen : public AMenu {};

class TestMenuGame : public AMenuGame {
 public:
  void ActiveQTE() override {
    ++qteOpened;
    if (buttonsList) buttonsList->SetActive(false);
  }
  int qteOpened = 0;
};

class TestMenuWin : public AMenuWin {
 public:
  void Display() override {
    AMenuWin::Display();
    levelShown = DATAMANAGER ? DATAMANAGER->GetLevel() : 0;
  }
  int levelShown = 0;
};

inline std::string FixtureRoot() { return std::string(SR_SOURCE_DIR "/tests/game/fixtures"); }

inline void RegisterGameForTests(engine::Engine& engine) {
  engine::ComponentRegistry& registry = engine.components();
  GameUtils::RegisterServicesComponents(registry);
  GameUtils::RegisterServicesAssetLoaders(engine.resources());
  RegisterGameCoreComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterEconomyComponents(registry);
  registry.Register<TestScreen>("TestScreen");
  registry.Register<TestMenuGame>("TestMenuGame").Field("buttonsList", &AMenuGame::buttonsList);
  registry.Register<TestMenuWin>("TestMenuWin").Field("multiplier", &AMenuWin::multiplier);
}

}  // namespace Orvane::test
