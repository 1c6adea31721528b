/*
 * Checks how the answer of the attribution SDK becomes the stored data. Two tests hand a map of
 * strings straight to the callback of a bare manager, and the last starts the services and lets
 * the SDK give the answer after Init. In each case is_init tells that an answer has arrived.
 */
#include "gameutils/attribution/tenjin_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/gameutils/attribution/attribution_fixture.h"

namespace Orvane::GameUtils {
namespace {

TEST(DeferredDeeplink, FlagsAreTrueOnlyForTrueInAnyCase) {
  struct Case {
    const char* value;
    bool expected;
  };
  for (const Case c : {Case{"true", true}, Case{"True", true}, Case{"TRUE", true}, Case{"1", false}, Case{"yes", false},
                       Case{"", false}, Case{"false", false}}) {
    SCOPED_TRACE(c.value);
    TenjinManager manager;
    // Starts from the opposite of the expected flag, so a callback that left it untouched would
    // fail: for "yes" it goes from true to false.
    manager.tenjinData->clicked_tenjin_link = !c.expected;
    manager.DeferredDeeplinkCallback({{"is_first_session", c.value}, {"clicked_tenjin_link", c.value}});
    EXPECT_TRUE(manager.tenjinData->is_init);
    EXPECT_EQ(manager.tenjinData->is_first_session, c.expected);
    EXPECT_EQ(manager.tenjinData->clicked_tenjin_link, c.expected);
  }
}

TEST(DeferredDeeplink, CopiesKnownMembersAndLeavesTheOthersNull) {
  TenjinManager manager;
  manager.DeferredDeeplinkCallback({{"ad_network", "net"}, {"campaign_name", "wave"}, {"unknown_key", "x"}});
  // The whole text is compared, which fixes the order of the members, keeps unknown_key out and
  // tells missing strings, written as null, from missing flags, written as false.
  EXPECT_EQ(ToJson(*manager.tenjinData),
            R"({"is_init":true,"advertising_id":null,"ad_network":"net","campaign_id":null,"campaign_name":"wave",)"
            R"("site_id":null,"referrer":null,"deferred_deeplink_url":null,"clicked_tenjin_link":false,"is_first_session":false})");
}

TEST(DeferredDeeplink, TheStartedSdkAnswersWithTheInstallsAttributionFromTheSettings) {
  testing::ServicesRun run;
  OVManager* root = run.Start(testing::AttributionConfig(false, true), {}, [](engine::GameObject& o) { testing::AddAttribution(o); });
  TenjinManager& tenjin = *root->mmpManager()->tenjinManager;
  EXPECT_FALSE(tenjin.tenjinData->is_init);
  root->mmpManager()->Init();
  const TenjinData& d = *tenjin.tenjinData;
  EXPECT_TRUE(d.is_init);
  EXPECT_EQ(d.campaign_name, "summer_wave");
  EXPECT_EQ(d.deferred_deeplink_url, "splashrider://level/4");
  EXPECT_TRUE(d.clicked_tenjin_link);
  EXPECT_TRUE(d.is_first_session);
  // A member without a value in the answer stays unset and does not become an empty string.
  EXPECT_EQ(d.advertising_id, std::nullopt);
}

}  // namespace
}  // namespace Orvane::GameUtils
