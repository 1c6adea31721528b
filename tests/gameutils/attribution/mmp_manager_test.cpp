#include "gameutils/attribution/mmp_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "tests/gameutils/attribution/attribution_fixture.h"

namespace Orvane::GameUtils {
namespace {

using Events = std::vector<std::string>;

// One started root with short ways to its managers. The accessors dereference without a check,
// which is why the first test asserts mmpManager() before using them.
struct Wiring {
  testing::ServicesRun run;
  OVManager* root = nullptr;

  explicit Wiring(const OVConfig& config) {
    root = run.Start(config, {}, [&](engine::GameObject& o) { testing::AddAttribution(o); });
  }
  MmpManager& mmp() { return *root->mmpManager(); }
  AdjustManager& adjust() { return *mmp().adjustManager; }
  TenjinManager& tenjin() { return *mmp().tenjinManager; }
};

TEST(AttributionWiring, StartsTheActiveSdksThenRaisesOnMmpsInitAndForwardsEvents) {
  Wiring w(testing::AttributionConfig());
  ASSERT_NE(w.root->mmpManager(), nullptr);
  EXPECT_EQ(w.mmp().mmpCount(), 2);
  int raised = 0;
  bool startedWhenRaised = false;
  w.mmp().OnMmpsInit.Subscribe([&] {
    ++raised;
    // Both SDKs are sampled inside the callback, so an Init() that raised first and started them
    // afterwards would fail here although the end state looked the same.
    startedWhenRaised = w.adjust().sdk() && w.adjust().sdk()->started() && w.tenjin().sdk() && w.tenjin().sdk()->connected();
  });

  // Before the start (the ad SDK has not initialised): milestones are lost.
  w.mmp().SendEvent("1_level_played");
  EXPECT_FALSE(w.run.IsActive("Adjust"));
  EXPECT_EQ(w.tenjin().sdk(), nullptr);

  w.mmp().Init();
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(startedWhenRaised);
  EXPECT_TRUE(w.run.IsActive("Adjust"));
  EXPECT_TRUE(w.run.IsActive("Tenjin"));

  w.mmp().SendEvent("5_level_played");
  w.mmp().SendEvent("10_interstitials_watched");
  // The exact list also proves that "1_level_played", sent before Init(), was dropped and not
  // queued.
  EXPECT_EQ(w.tenjin().sdk()->sentEvents(), (Events{"5_level_played", "10_interstitials_watched"}));
  // The first SDK takes no events from the wiring.
  EXPECT_TRUE(w.adjust().sdk()->trackedEvents().empty());

  w.mmp().SetConsent(false);
  EXPECT_FALSE(w.tenjin().sdk()->optedIn());
  w.mmp().SetConsent(true);
  EXPECT_TRUE(w.tenjin().sdk()->optedIn());
}

TEST(AttributionWiring, ARefusedAnalyticsConsentSendsNoEventUntilItIsGivenAgain) {
  Wiring w(testing::AttributionConfig());
  w.mmp().Init();
  // An event sent under refused consent is lost for good: once consent is back the list holds
  // "10_level_played" alone, without the earlier "5_level_played".
  w.root->dataManager()->SetGdprAnalytics(false);
  w.mmp().SendEvent("5_level_played");
  EXPECT_TRUE(w.tenjin().sdk()->sentEvents().empty());
  w.root->dataManager()->SetGdprAnalytics(true);
  w.mmp().SendEvent("10_level_played");
  EXPECT_EQ(w.tenjin().sdk()->sentEvents(), Events{"10_level_played"});
}

TEST(AttributionWiring, OnlyTheFirstSdkActiveStartsItAloneAndNoEventReachesAnySdk) {
  // The two flags switch the first and the second SDK; here one is active, hence the count of 1.
  Wiring w(testing::AttributionConfig(true, false));
  EXPECT_EQ(w.mmp().mmpCount(), 1);
  w.mmp().Init();
  w.mmp().SendEvent("20_game_launch");
  ASSERT_NE(w.adjust().sdk(), nullptr);
  EXPECT_TRUE(w.adjust().sdk()->started());
  EXPECT_TRUE(w.adjust().sdk()->trackedEvents().empty());
  EXPECT_EQ(w.tenjin().sdk(), nullptr);
  EXPECT_FALSE(w.run.IsActive("Tenjin"));
}

TEST(AttributionWiring, NoActiveSdkStillRaisesOnMmpsInit) {
  Wiring w(testing::AttributionConfig(false, false));
  int raised = 0;
  w.mmp().OnMmpsInit.Subscribe([&] { ++raised; });
  w.mmp().Init();
  // Listeners waiting for the attribution start are called with zero SDKs too, so the game does
  // not wait for an SDK that is switched off.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(w.adjust().sdk(), nullptr);
  EXPECT_EQ(w.tenjin().sdk(), nullptr);
}

TEST(AttributionWiring, FirstSdkWithoutATokenWarnsAndStaysStopped) {
  OVConfig config = testing::AttributionConfig(true, false);
  config.MmpAdjustAppToken.clear();
  Wiring w(config);
  // The capture begins after the root is built, so the count covers what Init() logs and nothing
  // from the start.
  engine::LogCapture log;
  w.mmp().Init();
  EXPECT_EQ(log.Count("[ADJUST] you active adjust but you forget the AppToken"), 1);
  EXPECT_EQ(w.adjust().sdk(), nullptr);
}

TEST(AttributionWiring, SecondSdkWithAMalformedKeyDoesNotConnectOrSendEvents) {
  // Besides the empty key, there is one in lower case, one that is a character short at 31, and
  // one of the full 32 characters ending in '!'. Case, length and character set are thus each
  // broken on their own.
  for (const std::string key : {"", "q7zk2m9xw4tb8rln5vcj3hpa6dgf1yse", "Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YS", "Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YS!"}) {
    SCOPED_TRACE(key);
    OVConfig config = testing::AttributionConfig(false, true);
    config.MmpTenjinApiKey = key;
    Wiring w(config);
    engine::LogCapture log;
    w.mmp().Init();
    w.mmp().SendEvent("1_level_played");
    // Unlike a switched-off SDK, one with a malformed key does get its object; it just stays
    // unconnected.
    ASSERT_NE(w.tenjin().sdk(), nullptr);
    EXPECT_FALSE(w.tenjin().sdk()->connected());
    EXPECT_TRUE(w.tenjin().sdk()->sentEvents().empty());
    EXPECT_FALSE(w.tenjin().tenjinData->is_init);
    EXPECT_EQ(log.Problems(), 1);
    // The problem line must not repeat the key. An empty string is contained in any text, so that
    // case cannot be checked this way.
    if (!key.empty()) {
      EXPECT_FALSE(log.Contains(key));
    }
  }
}

TEST(AttributionWiring, TwentiethLaunchMilestoneReachesTheSecondSdkOnceItStarts) {
  testing::ServicesRun run;
  // 19 launches are stored, so this start is the 20th. The milestone falls due before the SDK
  // exists and is found in its list after Init(), without any SendEvent() in this test.
  run.engine.prefs().SetInt(OVManager::PLAYER_LAUNCH_COUNT, 19);
  OVManager* root = run.Start(testing::AttributionConfig(), {}, [](engine::GameObject& o) { testing::AddAttribution(o); });
  TenjinManager& tenjin = *root->mmpManager()->tenjinManager;
  EXPECT_EQ(tenjin.sdk(), nullptr);
  root->mmpManager()->Init();
  EXPECT_EQ(tenjin.sdk()->sentEvents(), Events{"20_game_launch"});
}

TEST(AttributionWiring, ComingBackToTheForegroundKeepsTheInstance) {
  Wiring w(testing::AttributionConfig(false, true));
  // Before the attribution start, the foreground does not start the SDK early.
  w.run.engine.SetPaused(true);
  w.run.engine.SetPaused(false);
  EXPECT_EQ(w.tenjin().sdk(), nullptr);
  w.mmp().Init();
  const sdk::TenjinSdk* first = w.tenjin().sdk();
  w.mmp().SendEvent("2_rewardeds_watched");
  w.run.engine.SetPaused(true);
  w.run.engine.SetPaused(false);
  EXPECT_EQ(w.tenjin().sdk(), first);
  // The same pointer with its event still listed shows that coming back neither replaced the
  // instance nor reset it.
  EXPECT_EQ(first->sentEvents(), Events{"2_rewardeds_watched"});
}

}  // namespace
}  // namespace Orvane::GameUtils
