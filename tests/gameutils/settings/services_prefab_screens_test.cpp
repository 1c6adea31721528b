// The services' prefab carries the screens and the rating bridge below "Settings" and the
// attribution and social wiring below "Attribution", and the root finds each of them.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/fb_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/placeholder_managers.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/settings/gdpr_manager.h"
#include "gameutils/settings/no_internet_manager.h"
#include "gameutils/settings/rate_manager.h"
#include "gameutils/settings/setting_manager.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "sdk/social/social_sdk.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

TEST(ServicesPrefabScreens, TheRootFindsTheScreensAndTheAttributionWiring) {
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 3}));
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  const auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  engine::GameObject* object = prefab->Instantiate(engine);
  ASSERT_NE(object, nullptr) << log.Joined();
  OVManager& root = *object->GetComponent<OVManager>();

  ASSERT_NE(root.settingManager(), nullptr);
  EXPECT_FALSE(root.settingManager()->gameObject().activeSelf()) << "the panel waits for Show";
  ASSERT_NE(root.gdprManager(), nullptr);
  EXPECT_EQ(root.gdprManager()->partnerButtonCount(), 15);
  EXPECT_FALSE(root.gdprManager()->IsShown());
  ASSERT_NE(root.noInternetManager(), nullptr);
  EXPECT_FALSE(root.noInternetManager()->IsShown());
  ASSERT_NE(root.rateManager(), nullptr);
  EXPECT_FALSE(root.rateManager()->IsShow());
  ASSERT_NE(root.fbManager(), nullptr);
  EXPECT_TRUE(root.fbManager()->sdk()->IsInitialized()) << "the game's configuration has a social app id";
  EXPECT_NE(root.pushNotificationManager(), nullptr);

  MmpManager& mmp = *root.mmpManager();
  EXPECT_EQ(mmp.mmpCount(), 2) << "both attribution SDKs are active in the game's configuration";
  mmp.Init();
  ASSERT_NE(mmp.adjustManager->sdk(), nullptr);
  EXPECT_TRUE(mmp.adjustManager->sdk()->started());
  ASSERT_NE(mmp.tenjinManager->sdk(), nullptr);
  EXPECT_TRUE(mmp.tenjinManager->sdk()->connected()) << "the configured key has the SDK's form";
  EXPECT_TRUE(mmp.tenjinManager->tenjinData->is_init);
  // The analytics session carries the second SDK's answer.
  ASSERT_NE(root.analyticsManager(), nullptr);
  const TenjinData& carried = root.analyticsManager()->GetSession().tenjin;
  EXPECT_TRUE(carried.is_init);
  EXPECT_EQ(carried.campaign_name, mmp.tenjinManager->tenjinData->campaign_name);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

}  // namespace
}  // namespace Orvane::GameUtils
