// The win screen's unlock progress with a locked skill that three wins unlock: 34, 68, then
// 100 unlocks it; the progress is stored and read back by the next launch.
#include <gtest/gtest.h>

#include "game/core/data_manager.h"
#include "game/skills/b_skill_action.h"
#include "game/skills/prediction_manager.h"
#include "game/skills/skill_base.h"
#include "tests/game/ui/screens_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane {
namespace {

using testing::ScreensWorld;

DataManager& Data() { return *OVBehaviour::DATAMANAGER; }

// A skill with nothing to do: only its unlock matters here.
class LockedSkill : public SkillBase {};

// A skill list of one locked skill (the tornado), three wins to unlock.
BSkillAction* AddLockedTornado(ScreensWorld& world) {
  engine::Scene& scene = world.engine.scene();
  engine::GameObject* list = scene.CreateGameObject("Skills");
  list->SetActive(false);
  auto* skill = scene.CreateGameObject("SkillTornado", &list->transform())->AddComponent<LockedSkill>();
  skill->winAmountToUnlock = 3;
  engine::GameObject* buttonObject = scene.CreateGameObject("BTornado", &list->transform());
  buttonObject->AddComponent<engine::Image>();
  buttonObject->AddComponent<engine::Button>();
  auto* button = buttonObject->AddComponent<BSkillAction>();
  button->skill = skill;
  list->AddComponent<PredictionManager>()->skills = {button};
  list->SetActive(true);
  world.Frame();
  return button;
}

/// Plays a run to the win screen and waits until the progress has been stored.
std::string WinAndReadProgress(ScreensWorld& world) {
  world.Press("Canvas/Home/Play");
  world.Frame();
  world.game().Win();
  world.RunFor(1.2);  // panel in (0.2 s), filled (0.75 s), stored
  return world.TextOf("Canvas/Win/Prediction/Percentage");
}

void BackHome(ScreensWorld& world) {
  world.RunFor(2.5);
  world.Press("Canvas/Win/Next");
  world.RunFor(1);
  ASSERT_EQ(world.game().state(), Game::States::Home);
}

TEST(UnlockProgress, ThreeWinsFillThirtyFourSixtyEightAndAHundredAndTheProgressSurvivesARestart) {
  SR_SKIP_WITHOUT(sqlite);
  engine::testing::TempFolder folder;
  {
    engine::LogCapture quiet;
    ScreensWorld world(folder.path());
    BSkillAction* tornado = AddLockedTornado(world);
    EXPECT_FALSE(tornado->gameObject().activeSelf()) << "locked: hidden from the skill bar";
    EXPECT_EQ(WinAndReadProgress(world), "34");
    EXPECT_EQ(Data().GetCurrentUnlockPercentage(), 34);
    BackHome(world);
    EXPECT_EQ(WinAndReadProgress(world), "68");
    BackHome(world);
    world.engine.prefs().Save();
  }
  engine::LogCapture quiet;
  ScreensWorld world(folder.path());  // the next launch
  BSkillAction* tornado = AddLockedTornado(world);
  EXPECT_EQ(Data().GetCurrentUnlockPercentage(), 68);
  EXPECT_EQ(WinAndReadProgress(world), "100");
  EXPECT_EQ(Data().GetCurrentUnlockPercentage(), 0) << "back to 0 for the next skill";
  EXPECT_TRUE(tornado->isUnlocked);
  EXPECT_TRUE(Data().GetUnlockedSkill(tornado->skillID()));
  EXPECT_TRUE(PredictionManager::Instance->skills.empty());
}

}  // namespace
}  // namespace Orvane
