// The lever and joystick prefabs of assets/Prefabs/Hud, placed on a canvas and driven.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "engine/ui/canvas.h"
#include "game/ui/hud_registration.h"
#include "game/ui/ui_gear.h"
#include "game/ui/ui_joystick.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

// Loads prefabs from the real assets folder instead of building them in code. The engine is
// declared before the platform, which is constructed from it.
class HudPrefabs : public ::testing::Test {
 protected:
  HudPrefabs() {
    RegisterHudComponents(engine.components());
    canvas = engine.scene().CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // Returns null after a recorded failure when the prefab does not load, so callers must assert
  // the result before using it.
  engine::GameObject* Place(const char* path) {
    auto prefab = engine.resources().Load<engine::Prefab>(path);
    EXPECT_TRUE(prefab) << path;
    return prefab ? prefab->Instantiate(engine, &canvas->transform()) : nullptr;
  }

  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .dataFolder = {}, .assetsRoot = std::string(SR_SOURCE_DIR "/assets")})};
  platform::HeadlessPlatform platform{engine, {.frameSeconds = 0.02, .screenWidth = 624, .screenHeight = 1344}};
  engine::GameObject* canvas = nullptr;
};

TEST_F(HudPrefabs, LeverShiftsThroughEveryGear) {
  engine::GameObject* lever = Place("Prefabs/Hud/UiGear");
  ASSERT_NE(lever, nullptr);
  auto* gear = lever->GetComponent<UiGear>();
  ASSERT_NE(gear, nullptr);
  std::vector<int> changes;
  gear->onChange().Add([&](int g) { changes.push_back(g); });
  for (int g = 1; g <= 6; ++g) {
    gear->SetLeverPosition(g);
    // 20 frames of 0.02 s make 0.4 s, longer than the 0.3 s a three-leg shift takes, so each move
    // ends before the next begins.
    for (int i = 0; i < 20; ++i) platform.Step();
  }
  // Exact equality also rules out a gear being announced twice or a neutral step being reported
  // between gears.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  gear->SetKmh(120);
  EXPECT_TRUE(engine.scene().Find("Canvas/UiGear/IKmh")->activeSelf());
}

TEST_F(HudPrefabs, JoystickReportsADragAcrossTheScreen) {
  engine::GameObject* stick = Place("Prefabs/Hud/UiJoystick");
  ASSERT_NE(stick, nullptr);
  std::vector<UiJoystick::e_Action> actions;
  stick->GetComponent<UiJoystick>()->onMove().Add([&](engine::Vec2, UiJoystick::e_Action a) { actions.push_back(a); });
  // Each pointer phase gets its own frame, so press, drag and release are handled separately. Both
  // points lie inside the 624 x 1344 screen.
  platform.InjectPointer(engine::PointerPhase::Down, 0, 300, 400);
  platform.Step();
  platform.InjectPointer(engine::PointerPhase::Move, 0, 340, 420);
  platform.Step();
  platform.InjectPointer(engine::PointerPhase::Up, 0, 340, 420);
  platform.Step();
  // The release repeats the last position, so the drag yields one report per phase and no extra
  // EXECUTING.
  EXPECT_EQ(actions, (std::vector<UiJoystick::e_Action>{UiJoystick::e_Action::BEGAN, UiJoystick::e_Action::EXECUTING,
                                                        UiJoystick::e_Action::ENDED}));
}

}  // namespace
}  // namespace Orvane
