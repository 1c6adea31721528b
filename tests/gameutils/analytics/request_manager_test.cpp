/*
 * Checks how RequestManager builds addresses, hands answers back and writes its log lines. SendGet
 * passes a request to the engine's web layer, and a later frame step gives the result to the
 * callback, as a body on success or null on failure. Tests therefore step frames when callbacks
 * should run, and poll the web layer directly when they should not run yet.
 */
#include "gameutils/analytics/request_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gameutils/analytics/service_client_world.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using testing::CannedAnswer;
using testing::ServiceServer;
using testing::ServiceClientWorld;

// Canned answers and captured lines do not carry over between tests, but cases looped inside one
// test share them.
class RequestManagerTest : public ::testing::Test {
 protected:
  engine::LogCapture log_;
  ServiceServer server_;
};

TEST_F(RequestManagerTest, AddressesCarryTheEncodedIdentityQuery) {
  ServiceClientWorld world(server_);
  world.Step();
  world.manager().dataManager()->SetAdvertisingId("ad id&x=1");
  RequestManager& r = world.requests();
  EXPECT_EQ(r.GetUrlEmpty("ads/request"), server_.Url("/v6/ads/request"));
  // Each member brings its own leading '&', hence the "?&" at the start. Values are
  // percent-encoded, so "ad id&x=1" cannot add a member of its own; the extra part is appended as
  // given.
  EXPECT_EQ(r.GetUrl("ads/request", "&extra=1"),
            server_.Url("/v6/ads/request") +
                "?&game_key=sr-test-key&game_version=1.0.0&game_ab_testing=1-control&device_platform=2"
                "&device_key=0b2c8d4e-1f3a-4b5c-8d6e-7f8091a2b3c4&device_advertising_id=ad%20id%26x%3D1&extra=1");
  EXPECT_EQ(RequestManager::QueryMember("name", "Splash Rider/2"), "&name=Splash%20Rider%2F2");
}

TEST_F(RequestManagerTest, DevelopmentModeSwitchesTheBaseUnlessProductionIsForced) {
  ServiceClientWorld world(server_, [](OVConfig& config) { config.DEV_MODE = true; });
  EXPECT_EQ(world.requests().GetUrlEmpty("analytics/session"), server_.Url("/dev/v6/analytics/session"));
  // The last argument forces the production base although DEV_MODE is on.
  EXPECT_EQ(RequestManager::GetUrlEmptyStatic(world.config(), "games/setting/k", true),
            server_.Url("/v6/games/setting/k"));
  EXPECT_EQ(world.analytics().GetUrlEmpty("session"), server_.Url("/dev/v6/analytics/session"));
}

TEST_F(RequestManagerTest, CallbacksGetTheBodyOrNullOneCompletionPerFrame) {
  SR_SKIP_WITHOUT(curl);
  server_.SetAnswer("ok", {200, R"({"data":1})"});
  server_.SetAnswer("missing", {404, "no"});
  ServiceClientWorld world(server_, [](OVConfig& config) { config.activeLogs = OVLogCategories::GURequests; });
  world.Step();
  RequestManager& r = world.requests();
  std::vector<std::pair<std::string, std::optional<std::string>>> calls;
  int errorLinesBeforeCallbacks = 0;
  // Makes a callback that notes its name and result. The name is captured by copy, since the
  // parameter is gone by the time the callback runs.
  const auto record = [&](std::string name) {
    return [&, name](const std::optional<std::string>& body) {
      // The error line of a failure comes after the callback has run.
      errorLinesBeforeCallbacks += log_.Count("[GameUtils - Request][WebRequest][ERROR]");
      calls.emplace_back(name, body);
    };
  };
  r.SendGet(server_.Url("/v6/ads/ok"), record("ok"));
  r.SendGet(server_.Url("/v6/ads/missing?device_key=secret"), record("missing"));
  r.SendGet(server_.Url("/v6/ads/ok"), {});  // fire and forget: never remembered
  // Only requests with a callback are pending, so the third does not count.
  EXPECT_EQ(r.pendingCount(), 2);
  // Let both finish inside the web layer without running a frame step.
  for (int round = 0; round < testing::kMaxRounds && world.engine().web().inFlight() > 0; ++round) {
    world.engine().web().WaitForActivity(0.05);
    world.engine().web().Poll();
  }
  ASSERT_EQ(world.engine().web().inFlight(), 0u);
  // Both results are ready, yet each step delivers one, in the order sent; the third step finds
  // nothing left.
  world.Step();
  ASSERT_EQ(calls.size(), 1u);
  world.Step();
  ASSERT_EQ(calls.size(), 2u);
  world.Step();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (std::pair<std::string, std::optional<std::string>>{"ok", R"({"data":1})"}));
  // A 404 gives null even though the server sent the body "no".
  EXPECT_EQ(calls[1], (std::pair<std::string, std::optional<std::string>>{"missing", std::nullopt}));
  EXPECT_EQ(log_.Count("[GameUtils - Request][WebRequest][ERROR] " + server_.Url("/v6/ads/missing") + " HTTP 404"), 1)
      << log_.Joined();
  EXPECT_EQ(errorLinesBeforeCallbacks, 0);
  // Logged addresses stop before the query, which keeps the device key out of the log.
  EXPECT_EQ(log_.Count("secret"), 0);
  EXPECT_EQ(log_.Count("[GameUtils - Request][GET] "), 3);
}

TEST_F(RequestManagerTest, RequestLinesOnlyWithTheRequestCategoryAloneInDeveloperBuilds) {
  // The category is compared as a whole value and not bit by bit: 3 includes requests but writes
  // no line.
  const struct {
    OVLogCategories category;
    bool developerBuild;
    int lines;
  } cases[] = {
      {OVLogCategories::GURequests, true, 1},      {OVLogCategories::GURequests, false, 0},
      {OVLogCategories::None, true, 0},            {OVLogCategories::GUResourceLoad, true, 0},
      {OVLogCategories::ApplovinMax, true, 0},
      {static_cast<OVLogCategories>(3), true, 0},  // requests and resource loading together
  };
  for (const auto& c : cases) {
    // The capture outlives each world, so lines from the previous case have to go.
    log_.Clear();
    ServiceClientWorld world(server_, [&](OVConfig& config) { config.activeLogs = c.category; }, {}, c.developerBuild);
    world.requests().SendGet(server_.Url("/v6/ads/ok"), [](const std::optional<std::string>&) {});
    EXPECT_EQ(log_.Count("[GameUtils - Request]"), c.lines) << static_cast<int>(c.category) << " " << c.developerBuild;
  }
}

TEST_F(RequestManagerTest, ASlowAnswerWaitsWithoutHoldingFramesAndARefusedOneIsNull) {
  SR_SKIP_WITHOUT(curl);
  // The third field holds the answer back until Release.
  server_.SetAnswer("slow", {200, "late", true});
  ServiceClientWorld world(server_);
  world.Step();
  // "unset" marks a callback that has not run, because null is itself a result.
  std::optional<std::string> slow = "unset";
  std::optional<std::string> refused = "unset";
  world.requests().SendGet(server_.Url("/v6/ads/slow"), [&](const std::optional<std::string>& b) { slow = b; });
  world.requests().SendGet("http://127.0.0.1:1/v6/ads/x", [&](const std::optional<std::string>& b) { refused = b; });
  ASSERT_TRUE(world.StepUntil([&] { return refused != "unset"; }));
  EXPECT_EQ(refused, std::nullopt);
  EXPECT_EQ(slow, "unset");
  world.Step(10);
  EXPECT_EQ(slow, "unset");
  server_.Release();
  ASSERT_TRUE(world.StepUntil([&] { return slow != "unset"; }));
  EXPECT_EQ(slow, "late");
}

TEST_F(RequestManagerTest, OnlyANonEmptyAdvertisingIdentifierIsStored) {
  for (const std::string answer : {"", "ad-7"}) {
    ServiceClientWorld world(server_);
    world.manager().dataManager()->SetAdvertisingId("earlier");
    // The source reports false and a reason in both cases. Only the text decides: "ad-7" is stored
    // despite the false, and an empty answer leaves "earlier" in place.
    world.requests().SetAdvertisingIdSource(
        [answer](const RequestManager::AdvertisingIdAnswer& reply) { reply(answer, false, "not allowed"); });
    world.Step();
    EXPECT_EQ(world.requests().GetAdvertisingId(), answer.empty() ? "earlier" : answer);
  }
}

}  // namespace
}  // namespace Orvane::GameUtils
