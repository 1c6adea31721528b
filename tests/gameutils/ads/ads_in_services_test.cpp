// The game's own services prefab and configuration: the root exposes the ads manager, whose
// SDK starts with the configured key and ad units, starts attribution, and shows the banner
// over its strip; the game's first break goes on at once. The services talk to a local stand-in
// of the web service, which holds the cross-promotion's request for an ad until the end.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "platform/headless/headless_platform.h"
#include "sdk/ads/ad_mediation.h"
#include "tests/support/service_server.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

TEST(AdsInServices, TheGamesServicesStartTheAdsWithTheirConfiguration) {
  SR_SKIP_WITHOUT(curl);
  testing::ServiceServer server;
  server.SetAnswer("request", {.held = true});
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 4}));
  platform::HeadlessPlatform platform{engine};
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  const auto prefab = engine.resources().Load<engine::Prefab>("Prefabs/Services");
  ASSERT_NE(prefab, nullptr) << log.Joined();
  OVManager* root = prefab->Instantiate(engine)->GetComponent<OVManager>();
  root->ovConfig->URL_PROD = server.Url("/v");
  root->ovConfig->URL_DEV = server.Url("/dev/v");
  AdsManager* ads = root->adsManager();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->mediation(), nullptr);
  EXPECT_EQ(ads->GetInterstitialKey(), root->ovConfig->AndroidInterstitial);
  EXPECT_EQ(ads->GetInterstitialDelay(), 20);

  platform.RunFor(3);
  EXPECT_TRUE(ads->mediation()->IsInitialized());
  EXPECT_TRUE(root->mmpManager()->started());
  EXPECT_EQ(ads->mediation()->DebuggerLines()[1], "SDK key: set (86 characters)");
  // BannerDisplayOnInit is on in the game's configuration.
  EXPECT_TRUE(ads->mediation()->IsBannerShown(root->ovConfig->AndroidBanner));
  EXPECT_TRUE(ads->iBanner->activeSelf());
  EXPECT_FALSE(ads->iInterstitial->activeSelf());

  int continued = 0;
  EXPECT_FALSE(root->adsManager()->ShowInterstitial([&] { ++continued; }, -1, false));
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

}  // namespace
}  // namespace Orvane::GameUtils
