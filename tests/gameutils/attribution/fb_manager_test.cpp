/*
 * Starts the services' root with the social manager on it and checks what that start leaves
 * behind. With an app id the SDK is initialised and activated once; a cleared id leaves a warning
 * and no SDK object, and a failed initialisation is logged and not activated. The manager also
 * holds the game's time while the application is hidden. These tests go through one helper, so
 * what differs is the config or the assets folder, and both must be ready before the helper runs.
 */
#include "gameutils/attribution/fb_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "sdk/social/social_sdk.h"
#include "tests/gameutils/attribution/attribution_fixture.h"
#include "tests/support/temp_folder.h"

namespace Orvane::GameUtils {
namespace {

OVManager* StartWithSocial(testing::ServicesRun& run, const OVConfig& config) {
  return run.Start(config, {}, [](engine::GameObject& o) { o.AddComponent<FBManager>(); });
}

TEST(SocialWiring, StartsWithTheAppIdAndReportsOneActivation) {
  testing::ServicesRun run;
  OVManager* root = StartWithSocial(run, testing::AttributionConfig());
  FBManager* fb = root->fbManager();
  ASSERT_NE(fb, nullptr);
  EXPECT_TRUE(fb->isEnable());
  ASSERT_NE(fb->sdk(), nullptr);
  EXPECT_TRUE(fb->sdk()->IsInitialized());
  EXPECT_EQ(fb->sdk()->activationCount(), 1);
}

TEST(SocialWiring, WithoutAnAppIdWarnsAndStartsNothing) {
  engine::LogCapture log;
  testing::ServicesRun run;
  OVConfig config = testing::AttributionConfig();
  config.FbAppId.clear();
  FBManager* fb = StartWithSocial(run, config)->fbManager();
  EXPECT_EQ(log.Count("[GameUtils][CONFIG][Facebook] not init"), 1);
  EXPECT_FALSE(fb->isEnable());
  EXPECT_EQ(fb->sdk(), nullptr);
  // With no SDK started the manager takes no hold, so pausing leaves the scale at 1; the next test
  // shows it drop to 0 when the manager is enabled.
  run.engine.SetPaused(true);
  EXPECT_FLOAT_EQ(run.engine.time().timeScale(), 1.0f);
}

TEST(SocialWiring, HiddenApplicationHoldsTheGameAndShownItRunsAtTheGamesPace) {
  testing::ServicesRun run;
  StartWithSocial(run, testing::AttributionConfig());
  engine::Time& time = run.engine.time();
  // In play, and in the slow-motion finale.
  for (const float scale : {1.0f, 0.1f}) {
    // The pace before the pause must come back, not a fixed 1: the second pass goes 0.1, then 0,
    // then 0.1 again.
    time.SetTimeScale(scale);
    run.engine.SetPaused(true);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.0f);
    EXPECT_TRUE(time.IsHeld(engine::TimeHold::ApplicationHidden));
    run.engine.SetPaused(true);  // a second notice while hidden changes nothing
    // One resume undoes two pauses, so the hold is a flag and not a count.
    run.engine.SetPaused(false);
    EXPECT_FLOAT_EQ(time.timeScale(), scale);
  }
  // Under a full-screen ad: shown again, the ad still holds the game.
  time.Hold(engine::TimeHold::FullScreenAd);
  run.engine.SetPaused(true);
  run.engine.SetPaused(false);
  EXPECT_FLOAT_EQ(time.timeScale(), 0.0f);
  time.Release(engine::TimeHold::FullScreenAd);
  // 0.1 is the scale that the loop's last pass left set.
  EXPECT_FLOAT_EQ(time.timeScale(), 0.1f);
}

TEST(SocialWiring, AFailedInitialisationIsLoggedAndNotActivated) {
  // A device where the social service is unavailable: the stand-in's settings say so.
  engine::testing::TempFolder assets;
  std::filesystem::create_directories(assets.path() / "sdk");
  std::ofstream(assets.path() / "sdk" / "settings.json") << R"({"social": {"initSucceeds": false}})";
  testing::ServicesRun run;
  // The root folder must point at the settings before the start below, because that start already
  // initialises the SDK.
  run.engine.resources().SetRoot(assets.path().string());
  engine::LogCapture log;
  FBManager* fb = StartWithSocial(run, testing::AttributionConfig())->fbManager();
  // Being enabled follows from the config and says nothing about whether the initialisation
  // worked.
  EXPECT_TRUE(fb->isEnable());
  EXPECT_FALSE(fb->sdk()->IsInitialized());
  EXPECT_EQ(fb->sdk()->activationCount(), 0);
  EXPECT_EQ(log.Count("Failed to Initialize the Facebook SDK"), 1);
}

}  // namespace
}  // namespace Orvane::GameUtils
