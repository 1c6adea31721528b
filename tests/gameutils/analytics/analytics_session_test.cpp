/*
 * Drives the services' root through headless frames and checks the session documents that a local
 * server receives. Frames advance the clock, game and ad calls fill the open session, and a pause
 * or a quit ends that session and posts it if analytics consent is given. The last test starts a
 * bare engine from the services' prefab; the others build a ServiceClientWorld on the fixture's
 * server. Expected times follow from the number of frames stepped at 0.125 s each, so adding or
 * removing a Step changes the numbers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/device_id.h"
#include "gameutils/analytics/full_screen_ad_state.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/services_start.h"
#include "tests/gameutils/analytics/service_client_world.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::ServiceServer;
using testing::ServiceClientWorld;

// The configured base ends in "/v" and the request address goes on with "6/", which together give
// this path.
constexpr const char* kSessionPath = "/v6/analytics/session";

class AnalyticsSessionTest : public ::testing::Test {
 protected:
  // The posted documents, parsed.
  std::vector<nlohmann::json> Posted() const {
    std::vector<nlohmann::json> out;
    // json::parse throws on a malformed body, which gtest reports as a failure of the calling
    // test.
    for (const auto& r : server_.ReceivedAt(kSessionPath)) out.push_back(nlohmann::json::parse(r.body));
    return out;
  }
  // Runs frames until at least `count` posts have arrived, and returns false after kMaxRounds
  // rounds without them. More posts than asked for also satisfy it, so tests that need an exact
  // number check the size themselves.
  bool WaitForPosts(ServiceClientWorld& world, std::size_t count) {
    return world.StepUntil([&] { return server_.ReceivedAt(kSessionPath).size() >= count; });
  }

  // gtest builds a new fixture for each test, so captured lines and received posts start empty.
  // The worlds are locals of the tests and are destroyed before the server they talk to.
  engine::LogCapture log_;
  ServiceServer server_;
};

// The world's bit source returns 0x0123456789abcdef times 1, 2, 3 and so on. A key takes two
// draws, so key n uses the multiples 2n-1 and 2n: 1 and 2 for the first key, 3 and 4 for the
// second.
std::string KeyOfDraw(std::uint64_t n) {
  return engine::MakeDeviceId(0x0123456789abcdefULL * (2 * n - 1), 0x0123456789abcdefULL * (2 * n));
}

TEST_F(AnalyticsSessionTest, BackgroundPostsTheWholeDocumentWithItsExactForm) {
  SR_SKIP_WITHOUT(curl);
  ServiceClientWorld world(server_);
  world.requests().SetAdvertisingIdSource([](const RequestManager::AdvertisingIdAnswer& answer) {
    answer("ad-id-42", true, "");
  });
  AnalyticsManager& a = world.analytics();
  world.Step();  // starts: the session opens at 0.125 s of game clock
  // Level 1 runs for 8 frames, 8 * 125 = 1000 ms, and level 2 for 4 frames, 500 ms.
  a.OnGameStarted(1);
  world.Step(8);
  a.OnGameFinished(true, 0);
  a.OnGameStarted(2);
  world.Step(4);
  a.OnGameFinished(false, 2.5f);
  // Level 3 is still running at the pause, so its record keeps the status START with 20 * 125 =
  // 2500 ms. It is the one game in nb_start; the finished ones count in nb_win and nb_lose
  // instead.
  a.OnGameStarted(3);
  a.InterstitialShow();
  a.InterstitialShow();
  // Amounts for the same number add up, 2 + 2 = 4 under custom_event_3. The numbers 16 and -1 are
  // not accepted and leave no member in the document.
  a.AddCustomEvent(3, 2);
  a.AddCustomEvent(16, 1);
  a.AddCustomEvent(-1, 1);
  a.AddCustomEvent(3, 2);
  a.GetSession().ads_interstitial.push_back({0.0125f, "FR", "AppLovin", "unit-i", std::nullopt, "home", "cr-1"});
  // An untouched record is still written in full, with a revenue of 0.0 and null for each text.
  a.GetSession().ads_banner.push_back({});
  world.Step(20);
  world.engine().SetPaused(true);
  ASSERT_TRUE(WaitForPosts(world, 1));

  const auto received = server_.ReceivedAt(kSessionPath);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].contentType, "application/json");
  const std::string key = KeyOfDraw(1);
  ASSERT_TRUE(engine::IsDeviceId(key));
  // 33 frames of 0.125 s: 10 load the game (1.25 s), 23 are measured (2.875 s, 8 per second).
  const std::string expected =
      R"({"device_key":"0b2c8d4e-1f3a-4b5c-8d6e-7f8091a2b3c4","device_platform":2,)"
      R"("device_advertising_id":"ad-id-42","device_model":"Test Rig",)"
      R"("device_os_version":"Debian GNU/Linux 12 - Linux 6.1","device_memory_size":16000,)"
      R"("device_processor_count":8,"device_processor_frequency":3200,"device_processor_type":"Test CPU",)"
      R"("game_key":"sr-test-key","game_version":"1.0.0","game_ab_testing":"1-control","sdk_version":"1.28.0",)"
      R"("session":{"key":")" + key + R"(","is_first":true,"nb_start":1,"nb_win":1,"nb_lose":1,)"
      R"("playtime":4000,"time_load":1,"time_no_ads":3,"time_ads":0,"fps":8,"fps_no_ads":8,"fps_ads":0,)"
      R"("app_tracking_status":null,"push_notif_status":"",)"
      R"("tenjin":{"is_init":false,"advertising_id":null,"ad_network":null,"campaign_id":null,)"
      R"("campaign_name":null,"site_id":null,"referrer":null,"deferred_deeplink_url":null,)"
      R"("clicked_tenjin_link":false,"is_first_session":false},)"
      R"("bundleID":"com.orvane.splashrider","mmp":"ADJUST","mediation":"APPLOVIN","installerName":null,)"
      R"("events":{"interstitial_show":2,"custom_event_3":4},)"
      R"("games":[{"level":1,"score":0.0,"status":"WIN","playtime":1000},)"
      R"({"level":2,"score":2.5,"status":"LOSE","playtime":500},)"
      R"({"level":3,"score":0.0,"status":"START","playtime":2500}],)"
      R"("ads_interstitial":[{"revenue":0.0125,"country_code":"FR","network_name":"AppLovin",)"
      R"("ad_unit_id":"unit-i","network_placement":null,"placement":"home","creative_id":"cr-1"}],)"
      R"("ads_rewarded":[],)"
      R"("ads_banner":[{"revenue":0.0,"country_code":null,"network_name":null,"ad_unit_id":null,)"
      R"("network_placement":null,"placement":null,"creative_id":null}]}})";
  // Compared as text rather than as parsed JSON, so member order and number form count: a score of
  // 0 in place of 0.0 would fail. The playtime of 4000 ms is 32 frames, one less than the 33 run,
  // because the session opens at the first.
  EXPECT_EQ(received[0].body, expected);
  // The frames run while waiting in the background do not open another session.
  EXPECT_FALSE(a.HasSession());
}

TEST_F(AnalyticsSessionTest, AfterTheBackgroundANewSessionOpensAndQuitPostsItAtOnce) {
  SR_SKIP_WITHOUT(curl);
  ServiceClientWorld world(server_);
  AnalyticsManager& a = world.analytics();
  world.Step();
  a.OnGameStarted(4);
  world.Step(2);
  world.engine().SetPaused(true);
  ASSERT_TRUE(WaitForPosts(world, 1));

  // A report that arrives in the background opens the next session; coming back keeps it.
  a.RewardedShow();
  ASSERT_TRUE(a.HasSession());
  // Copied so that it can still be compared once the session has been posted.
  const std::string keyInBackground = *a.GetSession().key;
  world.engine().SetPaused(false);
  EXPECT_EQ(*a.GetSession().key, keyInBackground);
  // The game interrupted by the background ends: its record went with the last session.
  a.OnGameFinished(true, 0);
  world.Step(3);
  world.engine().Quit();
  // The quit hook waits for the post: no further frame is needed.
  const auto posted = Posted();
  // ASSERT stops the test when a post is absent, because the indexing below needs both elements.
  ASSERT_EQ(posted.size(), 2u);
  const auto& first = posted[0]["session"];
  const auto& second = posted[1]["session"];
  EXPECT_EQ(first["games"].size(), 1u);
  EXPECT_EQ(first["games"][0]["status"], "START");
  EXPECT_EQ(first["games"][0]["playtime"], 250);
  EXPECT_EQ(first["nb_start"], 1);
  EXPECT_NE(first["key"], second["key"]);
  EXPECT_EQ(second["key"], keyInBackground);
  // The win found no running game in this session, so it adds neither a record nor a count.
  EXPECT_TRUE(second["games"].empty());
  EXPECT_EQ(second["nb_win"], 0);
  EXPECT_EQ(second["nb_start"], 0);
  // The double braces build the object {"rewarded_show":1}; comparing it whole also rules out any
  // other event.
  EXPECT_EQ(second["events"], nlohmann::json({{"rewarded_show", 1}}));
}

// Consent counts when a session would be posted, not when it opens: the second session opens while
// consent is refused and is still posted, because consent is back by the time of Quit.
TEST_F(AnalyticsSessionTest, ARefusedAnalyticsConsentPostsNoSessionAndTheGameGoesOn) {
  SR_SKIP_WITHOUT(curl);
  ServiceClientWorld world(server_);
  AnalyticsManager& a = world.analytics();
  world.Step();
  world.manager().dataManager()->SetGdprAnalytics(false);
  world.manager().OnGameStarted(1);
  world.Step(2);
  world.engine().SetPaused(true);
  EXPECT_FALSE(a.HasSession()) << "the session ends as usual";
  world.engine().SetPaused(false);
  world.Step(2);
  // Consent given again: the session open now is posted at quit, and only that one.
  world.manager().dataManager()->SetGdprAnalytics(true);
  world.engine().Quit();
  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_TRUE(Posted()[0]["session"]["games"].empty()) << "nothing of the refused session";
}

// An ad manager as the analytics manager sees it: in the root's Ads slot, telling whether a
// full-screen ad is up.
class FullScreenAds final : public BaseManager, public FullScreenAdState {
 public:
  ManagerSlot managerSlot() const override { return ManagerSlot::Ads; }
  bool IsFullScreenAdVisible() const override { return visible; }
  // Flipped by the test between steps; frames run while it is true count as ad time.
  bool visible = false;
};

TEST_F(AnalyticsSessionTest, FrameRatesSplitByFullScreenAdAndPlaytimeStopsDuringAds) {
  SR_SKIP_WITHOUT(curl);
  // Filled in by the world's constructor, which runs the callback before the root enters the
  // scene. The root object owns the component.
  FullScreenAds* ads = nullptr;
  ServiceClientWorld world(server_, {}, [&](engine::GameObject& root, engine::Scene&) {
    ads = root.AddComponent<FullScreenAds>();
  });
  bool& adVisible = ads->visible;
  world.Step(10 + 8);  // load frames, then 1 s without an ad
  adVisible = true;
  // Scale 0 stops the game clock but not the measuring of frames, which goes on with their
  // unscaled length.
  world.engine().time().SetTimeScale(0);
  world.Step(4);  // 0.5 s with one, game clock frozen
  adVisible = false;
  world.engine().time().SetTimeScale(1);
  world.Step(12);  // 1.5 s more without
  world.engine().SetPaused(true);
  ASSERT_TRUE(WaitForPosts(world, 1));
  const auto session = Posted()[0]["session"];
  EXPECT_EQ(session["time_load"], 1);      // 1.25 s
  EXPECT_EQ(session["time_no_ads"], 2);    // 2.5 s, half to even
  EXPECT_EQ(session["time_ads"], 0);       // 0.5 s, half to even
  EXPECT_EQ(session["fps_no_ads"], 8);
  // Rates use the time before rounding: 4 frames / 0.5 s = 8, though time_ads is 0.
  EXPECT_EQ(session["fps_ads"], 8);
  EXPECT_EQ(session["fps"], 8);
  // Opened at 0.125 s of game clock; the frozen 0.5 s does not count.
  EXPECT_EQ(session["playtime"], (34 - 4 - 1) * 125);
  EXPECT_EQ(session["app_tracking_status"], "") << "there is an ad manager";
}

TEST_F(AnalyticsSessionTest, ASessionEndingDuringTheLoadFramesHasNoRatesOrTimes) {
  SR_SKIP_WITHOUT(curl);
  ServiceClientWorld world(server_);
  // 3 frames stay short of the 10 that count as loading, so no frame has been measured and the
  // rates must be 0 instead of a division by no time.
  world.Step(3);  // 0.375 s
  world.engine().SetPaused(true);
  ASSERT_TRUE(WaitForPosts(world, 1));
  const auto session = Posted()[0]["session"];
  for (const char* member : {"fps", "fps_no_ads", "fps_ads", "time_load", "time_no_ads", "time_ads"})
    EXPECT_EQ(session[member], 0) << member;
}

TEST_F(AnalyticsSessionTest, AttributionNameFollowsTheSwitches) {
  // Adjust wins when both switches are on.
  const struct {
    bool adjust, tenjin;
    const char* mmp;
  } cases[] = {{true, true, "ADJUST"}, {true, false, "ADJUST"}, {false, true, "TENJIN"}, {false, false, ""}};
  // The configuration is set before the root is created, so each case needs a world of its own.
  for (const auto& c : cases) {
    ServiceClientWorld world(server_, [&](OVConfig& config) {
      config.MmpAdjust = c.adjust;
      config.MmpTenjin = c.tenjin;
    });
    world.Step();
    EXPECT_EQ(world.analytics().GetMMP(), c.mmp);
    EXPECT_EQ(world.analytics().GetSession().mmp, c.mmp);
  }
}

TEST_F(AnalyticsSessionTest, TheSessionCarriesTheAttributionRecordItIsGiven) {
  SR_SKIP_WITHOUT(curl);
  ServiceClientWorld world(server_);
  auto tenjin = std::make_shared<TenjinData>();
  tenjin->is_init = true;
  tenjin->campaign_name = "summer \"splash\"";
  world.analytics().SetTenjinData(tenjin);
  world.Step();
  world.engine().SetPaused(true);
  ASSERT_TRUE(WaitForPosts(world, 1));
  const auto record = Posted()[0]["session"]["tenjin"];
  EXPECT_EQ(record["is_init"], true);
  // The quotes must be escaped in the posted text for the parsed value to come back equal.
  EXPECT_EQ(record["campaign_name"], "summer \"splash\"");
  EXPECT_TRUE(record["site_id"].is_null());
}

TEST_F(AnalyticsSessionTest, AFailedPostIsOneWarningAndTheGameGoesOn) {
  // A base address where nothing listens: the post fails, nothing is kept for later.
  ServiceClientWorld world(server_, [](OVConfig& config) { config.URL_PROD = "http://127.0.0.1:1/v"; });
  world.Step();
  world.engine().SetPaused(true);
  // No server records this post, so the wait is for the web layer to have nothing in flight.
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().web().inFlight() == 0; }));
  EXPECT_EQ(log_.Count("POST http://127.0.0.1:1/v6/analytics/session"), 1) << log_.Joined();
  // The session is dropped at the pause even though its post failed, and coming back opens a new
  // one.
  EXPECT_FALSE(world.analytics().HasSession());
  world.engine().SetPaused(false);
  EXPECT_TRUE(world.analytics().HasSession());
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

TEST_F(AnalyticsSessionTest, TheRootReportsItsGamesToTheSession) {
  ServiceClientWorld world(server_);
  world.Step();
  OVManager& root = world.manager();
  EXPECT_EQ(root.analyticsManager(), &world.analytics());
  EXPECT_EQ(root.requestManager(), &world.requests());
  root.OnGameFinished(true, 0);  // nothing started: nothing recorded
  root.OnGameStarted(5);
  root.OnGameStarted(6);  // ignored while a game runs
  world.Step(2);
  root.OnGameFinished(false, 0);
  const SessionData& s = world.analytics().GetSession();
  ASSERT_EQ(s.games.size(), 1u);
  EXPECT_EQ(s.games[0].level, 5);
  EXPECT_EQ(s.games[0].status, "LOSE");
  EXPECT_EQ(s.games[0].playtime, 250);
  EXPECT_EQ(s.nb_lose, 1);
  // Finishing moves the game from nb_start to nb_lose, so nb_start holds unfinished games and not
  // the total of starts.
  EXPECT_EQ(s.nb_start, 0);
}

}  // namespace
}  // namespace Orvane::GameUtils

namespace Orvane::GameUtils {
namespace {

// The services' prefab carries both managers; pointed at the local service through the
// configuration, its first session reaches it at the first pause.
TEST_F(AnalyticsSessionTest, TheServicesPrefabPostsItsSessions) {
  SR_SKIP_WITHOUT(curl);
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 5}));
  // Registration comes first, because StartServices builds the root out of these components and
  // assets.
  RegisterServicesComponents(engine.components());
  RegisterServicesAssetLoaders(engine.resources());
  OVManager* root = StartServices(engine);
  ASSERT_NE(root, nullptr) << log_.Joined();
  ASSERT_NE(root->analyticsManager(), nullptr);
  ASSERT_NE(root->requestManager(), nullptr);
  // Changed before the first Tick, so no frame runs with the address the configuration came with.
  root->ovConfig->URL_PROD = server_.Url("/v");
  engine.Tick(0.125);
  engine.SetPaused(true);
  // Does by hand what StepUntil does for a world: wait on the sockets, then run a frame, a bounded
  // number of times. Ticks go on while the engine is paused, which lets the post finish.
  for (int round = 0; round < testing::kMaxRounds && server_.ReceivedAt(kSessionPath).empty(); ++round) {
    engine.web().WaitForActivity(0.05);
    engine.Tick(0.125);
  }
  const auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["game_key"], root->ovConfig->gameOvId);
  // No bit source is fixed here, so the keys are checked for their form and not for a value.
  EXPECT_TRUE(engine::IsDeviceId(posted[0]["device_key"].get<std::string>()));
  EXPECT_TRUE(engine::IsDeviceId(posted[0]["session"]["key"].get<std::string>()));
}

}  // namespace
}  // namespace Orvane::GameUtils
