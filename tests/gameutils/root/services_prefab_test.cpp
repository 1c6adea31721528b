// The services' prefab: it loads with the game's configuration, its root finds the managers
// below it, counts the launch and stays when the scene is unloaded.

#include <gtest/gtest.h>

#include "bases/onscreen_keyboard.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/services_start.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

TEST(ServicesPrefab, TheRootComesUpWithItsManagersAndSurvivesSceneLoads) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3}));
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  // Component types and asset loaders are registered before the start, since loading and
  // instantiating the prefab relies on both.
  OVManager* root = StartServices(engine);
  ASSERT_NE(root, nullptr) << log.Joined();
  EXPECT_EQ(StartServices(engine), root) << "a second start keeps the running root";
  // Kept for the second instantiation below, which plays the part of a scene that brings its own
  // root.
  const auto prefab = engine.resources().Load<engine::Prefab>(SERVICES_PREFAB);
  EXPECT_EQ(OVManager::instance.Get(), root);
  ASSERT_NE(root->ovConfig, nullptr);
  EXPECT_EQ(root->ovConfig->ABSamples, (std::vector<std::string>{"Tutorial", "OneLine"}));
  EXPECT_NE(root->dataManager(), nullptr);
  EXPECT_NE(root->abTestingManager(), nullptr);
  EXPECT_NE(root->mmpManager(), nullptr);
  EXPECT_EQ(root->GetPlayerLaunchCount(), 1);

  engine.Tick(1.0 / 60.0);
  // The sample is "1-" followed by "control" or one of the two configured ABSamples. Each of the
  // three is accepted, so the test does not depend on which one the seed draws.
  const std::string sample = root->abTestingManager()->GetPlayerSample();
  EXPECT_TRUE(sample == "1-control" || sample == "1-Tutorial" || sample == "1-OneLine") << sample;

  // An ordinary object beside the root: its disappearance shows that Unload really emptied the
  // scene, so the root's survival means something.
  engine.scene().CreateGameObject("Game");
  engine.scene().Unload();
  EXPECT_EQ(OVManager::instance.Get(), root);
  EXPECT_EQ(engine.scene().Find("Game"), nullptr);

  // The scene that carried the root is loaded again: its second root goes away at once.
  prefab->Instantiate(engine);
  EXPECT_EQ(OVManager::instance.Get(), root);
  // Still 1 after the second instantiation: a duplicate root must not count the launch again.
  EXPECT_EQ(root->GetPlayerLaunchCount(), 1);
  // No Tick runs between the instantiation and this search, so the duplicate has to be gone from
  // it without waiting for a frame.
  EXPECT_EQ(engine.scene().FindAll<OVManager>(true).size(), 1u);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST(ServicesPrefab, ItCarriesTheTextPromptOfTheDesktop) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3}));
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  ASSERT_NE(StartServices(engine), nullptr) << log.Joined();
  EXPECT_NE(engine.scene().FindFirst<OnScreenKeyboard>(true), nullptr);
}

TEST(ServicesPrefab, WithoutThePrefabTheGameRunsWithoutServicesAfterOneLine) {
  engine::testing::TempFolder assets;
  engine::LogCapture log;
  // An empty folder as the assets root makes the prefab impossible to find, while components and
  // loaders are registered as usual.
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3, .assetsRoot = assets.path().string()}));
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  EXPECT_EQ(StartServices(engine), nullptr);
  EXPECT_EQ(log.Count("the game runs without the publisher services"), 1) << log.Joined();
  // A frame has to run without a root too, since the game goes on when the start returns null.
  engine.Tick(1.0 / 60.0);
}

}  // namespace
}  // namespace Orvane::GameUtils
