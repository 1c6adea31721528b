// A whole start of the services with every outside SDK configured: the ad SDK initialises,
// the attribution SDKs start after it, the milestones leave, and the journal holds what was
// asked of each SDK, while no key, token or id of the configuration ever reaches the log or
// the journal.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/settings/rate_manager.h"
#include "sdk/attribution/tenjin_sdk.h"
#include "sdk/core/sdk_journal.h"
#include "tests/gameutils/attribution/attribution_fixture.h"
#include "tests/support/temp_folder.h"

namespace Orvane::GameUtils {
namespace {

// One parsed line of the journal: which SDK was called, what was asked of it and with which
// arguments.
struct JournalLine {
  std::string sdk, operation;
  nlohmann::json arguments;
};

// Parses the journal line by line, one JSON object per line, and also hands back the raw text so
// that the search for secrets covers every byte and not just the parsed members. A file that
// cannot be opened gives empty text and no lines. A malformed line or a missing member throws,
// which fails the test.
std::vector<JournalLine> ReadJournal(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  text = all.str();
  std::vector<JournalLine> lines;
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) {
    const auto j = nlohmann::json::parse(line);
    lines.push_back({j.at("sdk"), j.at("operation"), j.at("arguments")});
  }
  return lines;
}

// Looks for a line with this SDK and operation. A null argument value, the default, accepts
// whatever arguments the line has; anything else must equal the whole object, so an additional
// member in the journal makes the match fail.
bool Has(const std::vector<JournalLine>& lines, const std::string& sdk, const std::string& operation,
         const nlohmann::json& arguments = nullptr) {
  for (const JournalLine& l : lines)
    if (l.sdk == sdk && l.operation == operation && (arguments.is_null() || l.arguments == arguments)) return true;
  return false;
}

TEST(StartUpChain, AttributionStartsAfterTheAdSdkAndTheJournalKeepsEveryKeyOut) {
  engine::testing::TempFolder data;
  // Capturing begins before the configuration is loaded, so that lines written while loading are
  // searched for secrets as well.
  engine::LogCapture log;
  // The game's own configuration, with the most talkative logs.
  std::shared_ptr<OVConfig> shipped;
  {
    // This run serves only to load the configuration and ends with its block, before the real run
    // starts; the shared pointer keeps the configuration alive beyond it.
    testing::ServicesRun loader;
    shipped = OVConfig::Create(loader.engine.resources());
  }
  ASSERT_NE(shipped, nullptr);
  // Worked on as a copy, so the loaded configuration itself stays unchanged.
  OVConfig config = *shipped;
  config.activeLogs = OVLogCategories::ApplovinMax;
  const std::vector<std::string> secrets = {config.SDK_KEY, config.MmpTenjinApiKey, config.MmpAdjustAppToken, config.FbAppId};
  // An empty secret would be found at position 0 of any text and make the searches at the end fail
  // for the wrong reason, so it stops the test here with a clear message.
  for (const std::string& secret : secrets) ASSERT_FALSE(secret.empty()) << "the game configures every SDK";
  {
    // The run lives in its own block so that it is over before the journal is read, while the
    // folder, declared outside, is still there.
    testing::ServicesRun run(data.path());
    // One launch short of the 20_game_launch milestone; the start makes up the difference.
    run.engine.prefs().SetInt(OVManager::PLAYER_LAUNCH_COUNT, 19);
    OVManager* root = run.Start(config, {"Prefabs/Services/SettingsPanel", "Prefabs/Services/ConsentScreen"},
                                [](engine::GameObject& o) {
                                  o.AddComponent<AdsManager>();
                                  o.AddComponent<FBManager>();
                                  o.AddComponent<RateManager>();
                                  testing::AddAttribution(o);
                                });
    TenjinManager& tenjin = *root->mmpManager()->tenjinManager;
    EXPECT_EQ(tenjin.sdk(), nullptr) << "the attribution SDKs wait for the ad SDK";
    // The test never calls Init on the attribution manager itself. Letting time pass is enough for
    // the ad SDK to initialise and set off the attribution start.
    run.platform.RunFor(2.0);
    ASSERT_TRUE(root->mmpManager()->started());
    EXPECT_EQ(tenjin.sdk()->sentEvents(), std::vector<std::string>{"20_game_launch"});
    // The exact event list was checked just before, so the 1_level_played found in the journal
    // must come from the steps that follow.
    root->OnGameStarted(1);
    root->OnGameFinished(true, 10);
    root->rateManager()->Show(true);
    // Hiding the application is what produces the hide_app line with is_game_shown false.
    run.engine.SetPaused(true);
    run.engine.SetPaused(false);
    run.platform.Step();
  }
  std::string text;
  const std::vector<JournalLine> lines = ReadJournal(data.path() / sdk::SdkJournal::FILE_NAME, text);
  // The journal writes a marker in place of the token, which tells that a value was given without
  // showing it.
  EXPECT_TRUE(Has(lines, "attribution", "adjust.start",
                  {{"app_token", "<set>"}, {"environment", "production"}, {"log_level_suppressed", true}}));
  EXPECT_TRUE(Has(lines, "attribution", "tenjin.get_instance", {{"api_key", "<set>"}}));
  EXPECT_TRUE(Has(lines, "attribution", "tenjin.connect", {{"connected", true}}));
  EXPECT_TRUE(Has(lines, "attribution", "tenjin.get_deeplink", {{"answered", true}}));
  EXPECT_TRUE(Has(lines, "attribution", "tenjin.send_event", {{"event", "20_game_launch"}, {"dropped", false}}));
  EXPECT_TRUE(Has(lines, "attribution", "tenjin.send_event", {{"event", "1_level_played"}, {"dropped", false}}));
  EXPECT_TRUE(Has(lines, "social", "init", {{"app_id", "<set>"}, {"initialized", true}}));
  EXPECT_TRUE(Has(lines, "social", "activate_app", {{"ignored", false}}));
  EXPECT_TRUE(Has(lines, "social", "hide_app", {{"is_game_shown", false}}));
  // No arguments are passed, so only the presence of the call is checked and not the ids.
  EXPECT_TRUE(Has(lines, "rating", "set_store_ids"));
  EXPECT_TRUE(Has(lines, "rating", "popup_displayed", {{"forced", true}}));
  // The ad SDK's initialisation comes before the first attribution line.
  size_t adsInit = lines.size(), attributionFirst = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    // The first letter is left out so that both "Initialized" and "initialized" match. Only the
    // first hit is kept: with hits at 3 and 8, adsInit stays 3.
    if (adsInit == lines.size() && lines[i].sdk == "ads" && lines[i].operation.find("nitialized") != std::string::npos) adsInit = i;
    if (attributionFirst == lines.size() && lines[i].sdk == "attribution") attributionFirst = i;
  }
  EXPECT_LT(adsInit, attributionFirst);

  const std::string logged = log.Joined();
  // The log and the raw journal are searched separately, because a secret could be hidden in one
  // and still show in the other.
  for (const std::string& secret : secrets) {
    EXPECT_EQ(logged.find(secret), std::string::npos) << "log shows a configured secret";
    EXPECT_EQ(text.find(secret), std::string::npos) << "journal shows a configured secret";
  }
}

}  // namespace
}  // namespace Orvane::GameUtils
