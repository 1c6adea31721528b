/*
 * Checks when the rating popup appears after a finished game or a call to Show, and what its
 * buttons lead to. The fixture sets up a player's third launch and gives the root a clock that
 * reads `now`, so a test moves time by changing that field. RateManager is added to the root's
 * object during the start, and its prompt keeps launches and the rated mark in the engine's prefs.
 */
#include "gameutils/settings/rate_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/ui/button.h"
#include "sdk/rating/rate_prompt.h"
#include "tests/gameutils/settings/services_root_fixture.h"

namespace Orvane::GameUtils {
namespace {

using testing::ServicesRun;

// The third launch of a player on a driven date.
class RatePromptBridge : public ::testing::Test {
 protected:
  OVManager* StartThirdLaunch(bool rateBoxShow) {
    // Two launches are stored before Start, which counts this one as the third.
    run.engine.prefs().SetInt(sdk::RatePrompt::LAUNCHES_KEY, 2);
    OVConfig config = testing::FullConfig();
    config.RateBoxShow = rateBoxShow;
    config.appleId = "1500000001";
    OVManager* root = run.Start(config, {}, [](engine::GameObject& o) { o.AddComponent<RateManager>(); });
    root->SetClock([this] { return now; });
    return root;
  }
  void Press(const char* button) {
    run.engine.scene().Find(std::string("RatePopup/Panel/") + button)->GetComponent<engine::Button>()->Press();
    run.platform.Step();
  }

  ServicesRun run;
  std::chrono::system_clock::time_point now{std::chrono::sys_days(std::chrono::year(2026) / 6 / 1)};
};

TEST_F(RatePromptBridge, AWonGameShowsThePopupOnceTheConditionsHold) {
  OVManager* root = StartThirdLaunch(true);
  RateManager* rate = root->rateManager();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->prompt()->launchCount(), 3);
  // A lost game does not bring up the popup, even with the other conditions met.
  rate->OnGameFinished(false);
  EXPECT_FALSE(rate->IsShow());
  rate->OnGameFinished(true);
  EXPECT_TRUE(rate->IsShow());

  // "Later" holds it back for a week of the root's clock.
  Press("Later");
  EXPECT_FALSE(rate->IsShow());
  now += std::chrono::days(3);
  rate->OnGameFinished(true);
  EXPECT_FALSE(rate->IsShow());
  // 3 + 4 = 7 days since "Later": the popup is held back on day 3 and allowed again at exactly one
  // week.
  now += std::chrono::days(4);
  rate->OnGameFinished(true);
  EXPECT_TRUE(rate->IsShow());

  // "Rate" opens the store page of the package the engine runs.
  Press("Rate");
  const std::string packageId = run.engine.product().packageId;
  ASSERT_FALSE(packageId.empty());
  EXPECT_EQ(run.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + packageId});
  EXPECT_EQ(rate->prompt()->androidPackageId(), packageId);
}

TEST_F(RatePromptBridge, SwitchedOffInTheConfigurationOnlyAForcedShowAppears) {
  OVManager* root = StartThirdLaunch(false);
  RateManager* rate = root->rateManager();
  rate->OnGameFinished(true);
  EXPECT_FALSE(rate->IsShow());
  // With the rating box switched off, the prompt is not given the package id, but a forced show
  // still works.
  EXPECT_EQ(rate->prompt()->androidPackageId(), "");
  rate->Show(true);
  EXPECT_TRUE(rate->IsShow());
}

TEST_F(RatePromptBridge, ShowWithoutForceKeepsThePackagesConditions) {
  // Marked as rated before the start: the conditions then refuse a plain Show, and only force
  // overrides them.
  run.engine.prefs().SetInt(sdk::RatePrompt::RATED_KEY, 1);
  OVManager* root = StartThirdLaunch(true);
  root->rateManager()->Show(false);
  EXPECT_FALSE(root->rateManager()->IsShow());
  root->rateManager()->Show(true);
  EXPECT_TRUE(root->rateManager()->IsShow());
}

}  // namespace
}  // namespace Orvane::GameUtils
