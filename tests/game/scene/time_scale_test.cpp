// The time scale of the real game under every order of the things that change it: the
// application hidden and shown again (the social SDK's hide handler), a full-screen ad
// displayed and closed (the ad SDK's reports, through the ads manager), and the finale's slow
// motion started and ended. After each event the scale is 0 while the game is hidden or under
// the ad, else 0.1 in slow motion, else 1; every order ends at 1 with the physics step back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/ads/ad_mediation.h"
#include "sdk/ads/fullscreen_ad_view.h"
#include "tests/game/scene/scene_world.h"

namespace Orvane::test {
namespace {

enum Event { Hide, Show, AdDisplayed, AdHidden, SlowMotionStart, SlowMotionEnd };
constexpr std::array kEvents{Hide, Show, AdDisplayed, AdHidden, SlowMotionStart, SlowMotionEnd};
constexpr const char* kNames[] = {"hide", "show", "ad displayed", "ad hidden", "slow motion", "normal speed"};

// Every order in which each pair happens start first: 6! / 2^3 = 90.
std::vector<std::array<Event, 6>> EveryOrder() {
  std::vector<std::array<Event, 6>> orders;
  std::array<Event, 6> order = kEvents;
  do {
    const auto at = [&](Event e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    if (at(Hide) < at(Show) && at(AdDisplayed) < at(AdHidden) && at(SlowMotionStart) < at(SlowMotionEnd))
      orders.push_back(order);
  } while (std::next_permutation(order.begin(), order.end()));
  return orders;
}

class TimeScaleOrders : public ::testing::Test {
 protected:
  TimeScaleOrders() {
    // Rewarded videos that always fill and display and may be closed at once, so each order
    // has its ad on cue; they need no pacing between the orders.
    sdk::AdMediationSettings sure;
    sure.rewarded = {.loadLatency = 0.5f, .fillRate = 1, .displayFailureRate = 0, .duration = 10, .closableAfter = 0};
    ads().mediation()->Configure(sure);
    game.platform.RunFor(1);
  }
  GameUtils::AdsManager& ads() { return *game.services->adsManager(); }

  void WaitForARewardedVideo() {
    for (int frame = 0; frame < 600 && !ads().IsRewardBasedVideo(); ++frame) game.platform.Step();
    ASSERT_TRUE(ads().IsRewardBasedVideo());
  }
  void Apply(Event event) {
    switch (event) {
      case Hide: game.engine.SetPaused(true); break;
      case Show: game.engine.SetPaused(false); break;
      case AdDisplayed:
        ASSERT_TRUE(ads().ShowRewarded([](bool) {}));
        game.platform.Step();  // the SDK reports the display on the next frame
        ASSERT_TRUE(ads().rewardedVisible);
        break;
      case AdHidden: {
        const sdk::FullscreenAdView* view = ads().mediation()->visibleAd();
        ASSERT_NE(view, nullptr);
        const engine::Vec2 c = view->closeButton()->gameObject().GetComponent<engine::RectTransform>()->worldRect().center();
        game.platform.Tap(c.x, c.y);
        ASSERT_FALSE(ads().rewardedVisible);
        break;
      }
      case SlowMotionStart: game.game().SlowMotion(0.1f); break;
      case SlowMotionEnd: game.game().SlowMotion(1); break;
    }
  }

  engine::LogCapture quiet;
  RealGame game;
};

TEST_F(TimeScaleOrders, EveryOrderOfHideShowAdAndSlowMotionGivesTheRightScale) {
  ASSERT_EQ(EveryOrder().size(), 90u);
  for (const std::array<Event, 6>& order : EveryOrder()) {
    std::string name;
    for (const Event e : order) name += std::string(name.empty() ? "" : ", ") + kNames[e];
    SCOPED_TRACE(name);
    WaitForARewardedVideo();
    bool hidden = false, underAd = false, slow = false;
    for (const Event e : order) {
      Apply(e);
      if (::testing::Test::HasFatalFailure()) return;
      hidden = e == Hide ? true : e == Show ? false : hidden;
      underAd = e == AdDisplayed ? true : e == AdHidden ? false : underAd;
      slow = e == SlowMotionStart ? true : e == SlowMotionEnd ? false : slow;
      const float expected = hidden || underAd ? 0.0f : slow ? 0.1f : 1.0f;
      ASSERT_FLOAT_EQ(game.engine.time().timeScale(), expected) << "after " << kNames[e];
      game.platform.Step();
      ASSERT_FLOAT_EQ(game.engine.time().timeScale(), expected) << "a frame after " << kNames[e];
    }
    ASSERT_FLOAT_EQ(game.engine.time().fixedDeltaTime(), 0.02f);
  }
}

}  // namespace
}  // namespace Orvane::test
