/*
 * Checks two attribution SDK classes, AdjustSdk and TenjinSdk, through their return values,
 * callbacks, log lines and journal entries. Both must be started before events count: earlier ones
 * are dropped, not queued, though the journal still records them. The deferred deep link comes
 * from the settings; AdjustSdk hands it over during Start, while TenjinSdk gives it to whoever
 * asks after Connect. Tokens and keys may appear in the journal only as a mask.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/tenjin_sdk.h"

namespace sdk {
namespace {

struct Journal {
  std::vector<std::string> lines;
  // The returned function points at this object, so the Journal has to be declared before the SDK
  // that writes to it and thus outlive it. dump() sorts the keys, which is why "dropped" comes
  // before "event" in the expected lines.
  JournalWriter writer() {
    return [this](std::string_view op, nlohmann::json args) { lines.push_back(std::string(op) + " " + args.dump()); };
  }
};

constexpr const char* kToken = "t8kq2zr5mv1x";

TEST(AdjustSdk, StartsOnceWithATokenAndAnswersTheDeferredDeepLink) {
  Journal journal;
  AdjustSdk adjust(AdjustSettings{.deferredDeeplink = "splashrider://level/2"}, journal.writer());
  std::vector<std::string> deeplinks;
  engine::LogCapture log;
  adjust.TrackEvent("early");
  // A refused start does not use up the single start: the call with a token further down still
  // succeeds.
  EXPECT_FALSE(adjust.Start({.appToken = "", .environment = AdjustEnvironment::Production, .logLevel = AdjustLogLevel::Info,
                             .deferredDeeplinkCallback = {}}));
  EXPECT_EQ(log.Count("[Adjust] no app token"), 1);
  const AdjustConfig config{.appToken = kToken,
                            .environment = AdjustEnvironment::Production,
                            .logLevel = AdjustLogLevel::Suppress,
                            .deferredDeeplinkCallback = [&](const std::string& link) { deeplinks.push_back(link); }};
  EXPECT_TRUE(adjust.Start(config));
  // The second start returns false and does not repeat the deep link, yet it leaves a line in the
  // journal.
  EXPECT_FALSE(adjust.Start(config));
  EXPECT_EQ(deeplinks, std::vector<std::string>{"splashrider://level/2"});
  adjust.TrackEvent("late");
  adjust.SetConsent(false);
  EXPECT_EQ(adjust.trackedEvents(), std::vector<std::string>{"late"});
  EXPECT_FALSE(adjust.consent());
  // Suppressed: nothing in the log after the refusal; never the token in the journal.
  EXPECT_EQ(log.Lines().size(), 1u);
  // The whole journal is compared, so an added, missing or reordered entry fails the test. The
  // refused start shows "<empty>" where the others show "<set>".
  const std::vector<std::string> expected = {
      R"(track_event {"dropped":true,"event":"early"})",
      R"(start {"app_token":"<empty>","environment":"production","log_level_suppressed":false})",
      R"(start {"app_token":"<set>","environment":"production","log_level_suppressed":true})",
      R"(deferred_deeplink {"deeplink":"splashrider://level/2"})",
      R"(start {"app_token":"<set>","environment":"production","log_level_suppressed":true})",
      R"(track_event {"dropped":false,"event":"late"})",
      R"(set_consent {"consent":false,"dropped":false})",
  };
  EXPECT_EQ(journal.lines, expected);
}

TEST(AdjustSdk, AnOrganicInstallHasNoDeepLinkAndInfoLogsNeverShowTheToken) {
  // An empty journal writer is allowed; the SDK then runs without one.
  AdjustSdk adjust(AdjustSettings{}, {});
  engine::LogCapture log;
  int answers = 0;
  adjust.Start({.appToken = kToken, .environment = AdjustEnvironment::Sandbox, .logLevel = AdjustLogLevel::Info,
                .deferredDeeplinkCallback = [&](const std::string&) { ++answers; }});
  adjust.TrackEvent("5_level_played");
  // Default settings carry no deep link, and then the callback is not called at all, rather than
  // called with empty text.
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(log.Contains("sandbox"));
  EXPECT_TRUE(log.Contains("5_level_played"));
  EXPECT_FALSE(log.Contains(kToken));
}

TEST(TenjinSdk, KeysAreThirtyTwoUpperCaseLettersAndDigits) {
  struct Case {
    const char* key;
    bool valid;
  };
  // The rejected keys each break one rule: lower case, 31 characters, 33 characters, a hyphen, and
  // nothing at all.
  for (const Case c : {Case{"Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSE", true}, Case{"00000000000000000000000000000000", true},
                       Case{"q7zk2m9xw4tb8rln5vcj3hpa6dgf1yse", false}, Case{"Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YS", false},
                       Case{"Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSEE", false}, Case{"Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1Y-E", false},
                       Case{"", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TenjinSdk::IsApiKey(c.key), c.valid);
  }
}

TEST(TenjinSdk, AnswersTheDeepLinkOnlyOnceConnectedAndDropsEarlyEvents) {
  Journal journal;
  TenjinSettings settings;
  settings.deferredDeeplink = {{"ad_network", "net"}, {"is_first_session", "True"}};
  TenjinSdk tenjin("Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSE", settings, journal.writer());
  std::vector<std::map<std::string, std::string>> answers;
  auto record = [&](const TenjinSdk::DeeplinkData& d) { answers.push_back(d); };
  tenjin.SendEvent("early");
  // A request before Connect is lost, not kept for later. Had it been queued, connecting would
  // have answered it and the count below would be 2.
  tenjin.GetDeeplink(record);
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(tenjin.Connect());
  tenjin.GetDeeplink(record);
  tenjin.SendEvent("late");
  tenjin.OptOut();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], settings.deferredDeeplink);
  EXPECT_EQ(tenjin.sentEvents(), std::vector<std::string>{"late"});
  EXPECT_FALSE(tenjin.optedIn());
  for (const std::string& line : journal.lines) EXPECT_EQ(line.find("Q7ZK2M9XW4TB8RLN5VCJ3HPA6DGF1YSE"), std::string::npos);
  // The constructor itself writes the first entry, so the key has to be masked before any other
  // call is made.
  EXPECT_EQ(journal.lines.front(), R"(get_instance {"api_key":"<set>"})");
  EXPECT_EQ(journal.lines[1], R"(send_event {"dropped":true,"event":"early"})");
}

TEST(AttributionSettings, SectionsOverrideTheDefaultsAndKeepThemForBadMembers) {
  engine::LogCapture log;
  const auto tenjin = TenjinSettings::FromJson(nlohmann::json::parse(R"({"deferredDeeplink": {"site_id": "s"}})"), "x");
  EXPECT_EQ(tenjin.deferredDeeplink, (std::map<std::string, std::string>{{"site_id", "s"}}));
  // A number where text is expected discards the member, and the default takes its place.
  const auto organic = TenjinSettings::FromJson(nlohmann::json::parse(R"({"deferredDeeplink": {"site_id": 3}})"), "x");
  EXPECT_EQ(organic.deferredDeeplink, TenjinSettings{}.deferredDeeplink);
  const auto adjust = AdjustSettings::FromJson(nlohmann::json::parse(R"({"deferredDeeplink": false})"), "x");
  EXPECT_EQ(adjust.deferredDeeplink, "");
  // One problem for each of the two bad members; the valid section at the top adds none.
  EXPECT_EQ(log.Problems(), 2);
}

}  // namespace
}  // namespace sdk
