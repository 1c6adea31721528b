// The one-line variant switch, in and out of the "OneLine" sample.
#include "game/ui/ab_one_line_display_or_hide.h"

#include <gtest/gtest.h>

#include "gameutils/abtesting/ab_testing_manager.h"
#include "game/ui/hud_registration.h"
#include "tests/game/game_world.h"
#include "tests/support/test_backends.h"

namespace Orvane::test {
namespace {

TEST(ABOneLineDisplayOrHide, ShownExactlyWhenItsVariantMatchesTheSample) {
  struct Case {
    const char* sample;
    bool isABGameObject;
    bool shown;
  };
  const Case cases[] = {
      {"OneLine", true, true},
      {"OneLine", false, false},
      {"control", true, false},
      {"control", false, true},
  };
  for (const Case& c : cases) {
    GameWorld world;
    // The sample as the AB manager stored it at an earlier launch (the fixture has no
    // configuration, so the default AB version qualifies it).
    world.engine.prefs().SetString(GameUtils::ABTestingManager::PLAYER_SAMPLE,
                                   std::to_string(GameUtils::OVConfig{}.ABVersion) + "-" + c.sample);
    world.Start();
    GameUtils::ABTestingManager* ab = world.services().abTestingManager();
    ASSERT_NE(ab, nullptr);
    ASSERT_TRUE(ab->IsPlayerSample(c.sample));
    engine::GameObject* o = world.engine.scene().CreateGameObject("Steering hint");
    o->SetActive(false);
    o->AddComponent<ABOneLineDisplayOrHide>()->isABGameObject = c.isABGameObject;
    o->SetActive(true);  // wakes the component, which decides once
    EXPECT_EQ(o->activeSelf(), c.shown) << c.sample << " " << c.isABGameObject;
    ab->SetSample(ab->ConvertSample(c.sample == std::string("OneLine") ? "control" : "OneLine", false));
    world.platform.Step();
    EXPECT_EQ(o->activeSelf(), c.shown) << "a later change of sample is not followed";
  }
}

TEST(HudRegistration, ControlsLoadTheirFieldsByName) {
  engine::Engine engine{engine::testing::WithTestBackends({})};
  RegisterHudComponents(engine.components());
  for (const char* type : {"UiGear", "UiJoystick", "ABOneLineDisplayOrHide"})
    EXPECT_NE(engine.components().Find(type), nullptr) << type;
}

}  // namespace
}  // namespace Orvane::test
