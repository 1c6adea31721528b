// The configuration asset: the game's values, defaults and wrong types, the command line's
// overlay (all or nothing, one line per fault), the editor-time import record, and secrets
// kept out of the log.

#include "gameutils/root/ov_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "gameutils/root/root_registration.h"
#include "gameutils/root/run_configuration.h"
#include "tests/gameutils/support/services_world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace Orvane::GameUtils {
namespace {

using Json = nlohmann::json;

// The log capture is declared before the engine, so it also sees what the engine writes while it
// is built. The loaders are registered in the constructor body, when the engine's resources exist,
// and before any test asks for a configuration.
class Configuration : public ::testing::Test {
 protected:
  Configuration() {
    RegisterServicesAssetLoaders(engine.resources());
  }
  engine::LogCapture log;
  engine::Engine engine{engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1})};  // reads the game's assets
};

TEST_F(Configuration, TheGamesAssetHoldsItsValues) {
  const auto config = OVConfig::Create(engine.resources());
  ASSERT_NE(config, nullptr);
  // Keys, tokens and ad unit ids are checked for being present and not for their values, so they
  // can be replaced in the asset without touching this test. Switches, numbers and the development
  // address are compared exactly.
  EXPECT_FALSE(config->gameOvId.empty());
  EXPECT_EQ(config->ABVersion, 1);
  EXPECT_EQ(config->ABSamples, (std::vector<std::string>{"Tutorial", "OneLine"}));
  EXPECT_TRUE(config->Vibration && config->SoundEffect && config->SoundMusic);
  EXPECT_FLOAT_EQ(config->InterstitialInterval, 20);
  EXPECT_FALSE(config->AndroidInterstitial.empty() || config->AndroidRewarded.empty() ||
               config->AndroidBanner.empty());
  EXPECT_TRUE(config->MmpAdjust && config->MmpTenjin);
  EXPECT_FALSE(config->MmpAdjustAppToken.empty());
  EXPECT_FALSE(config->FbAppId.empty());
  EXPECT_TRUE(config->RateBoxShow);
  EXPECT_TRUE(config->URL_PROD.starts_with("https://"));
  EXPECT_NE(config->URL_PROD.find(".example.com/"), std::string::npos);
  EXPECT_EQ(config->URL_DEV, "http://127.0.0.1:8470/v");
  EXPECT_FALSE(config->DEV_MODE);
  EXPECT_EQ(config->activeLogs, OVLogCategories::None);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
  EXPECT_EQ(OVConfig::Create(engine.resources()), config) << "one shared instance while it lives";
}

// The reader and the writer share one list of members: the shipped asset, with a notification
// whose every member differs from its default, reads and writes back as it is.
TEST_F(Configuration, EveryMemberOfTheAssetIsReadAndWrittenBack) {
  std::ifstream file(SR_SOURCE_DIR "/assets/OVConfigData.json");
  Json asset = Json::parse(file);
  asset["NotificationsAuto"] = Json::array({{{"key", "k"}, {"title", "t"}, {"message", "m"}, {"minutes", 5},
                                             {"repeats", true}, {"optionAlert", false}, {"optionSound", false},
                                             {"optionBadge", false}, {"numberBadge", 3}}});
  // The shipped asset has no log category on, so a reader that dropped this member would go
  // unnoticed. The value 2, which reads as GURequests, must come back as the same number.
  asset["activeLogs"] = 2;
  // JSON objects compare by member and value, not by order in the text. A member that either the
  // reader or the writer leaves out makes the two sides differ.
  EXPECT_EQ(OVConfig::FromJson(asset, "asset").ToJson(), asset);
  EXPECT_EQ(log.Problems(), 0) << log.Joined();
}

TEST_F(Configuration, AMemberOfTheWrongTypeKeepsItsDefaultWithOneWarning) {
  // Valid members between the faulty ones must still be read: the interval becomes 30 and
  // RateBoxShow true, while "two" leaves ABVersion at its default of 1.
  const OVConfig c = OVConfig::FromJson(
      Json::parse(R"({"ABVersion": "two", "InterstitialInterval": 30, "ABSamples": ["A", 3], "RateBoxShow": true,
                      "Unknown": 1})"),
      "test");
  EXPECT_EQ(c.ABVersion, 1);
  EXPECT_FLOAT_EQ(c.InterstitialInterval, 30);
  // One wrong element rejects the whole list: ["A", 3] gives an empty list, not one holding "A".
  EXPECT_TRUE(c.ABSamples.empty());
  EXPECT_TRUE(c.RateBoxShow);
  EXPECT_EQ(log.Count("[GameUtils][CONFIG] test: ABVersion has the wrong type"), 1) << log.Joined();
  EXPECT_EQ(log.Count("ABSamples has the wrong type"), 1);
  // Two problems for two wrong types, which also shows that the member named "Unknown" is passed
  // over without a warning here. The overlay is stricter and refuses unknown names.
  EXPECT_EQ(log.Problems(), 2);

  // A document that is not an object gives a configuration made of defaults. These differ from the
  // shipped asset, where SoundMusic is on.
  const OVConfig fresh = OVConfig::FromJson(Json::array(), "list");
  EXPECT_EQ(fresh.ABVersion, 1);
  EXPECT_FALSE(fresh.SoundMusic);
  EXPECT_TRUE(fresh.MmpAdjust);
}

TEST_F(Configuration, TheOverlayReplacesNamedFieldsOrChangesNothing) {
  struct Case {
    const char* overlay;
    const char* error;  // "" when accepted
  };
  // The messages tell whole numbers from other numbers, so 2.5 for ABVersion is refused and not
  // cut down to 2. List elements are named by index: in ["Shop", 4] the fault is at [1]. A fault
  // inside a notification is worded like the reader's warning and gives no full path.
  const Case cases[] = {
      {R"({"InterstitialInterval": 45, "ABSamples": ["Shop"], "DEV_MODE": true, "activeLogs": 2})", ""},
      {R"({"ABVersion": 2.5})", "config.ABVersion must be a whole number, not a number"},
      {R"({"ABVersion": "2"})", "config.ABVersion must be a whole number, not string"},
      {R"({"SoundMusic": 1})", "config.SoundMusic must be boolean, not a whole number"},
      {R"({"ABSamples": ["Shop", 4]})", "config.ABSamples[1] must be string, not a whole number"},
      {R"({"ABSamples": "Shop"})", "config.ABSamples must be array, not string"},
      {R"({"Interstitial": 10})", "unknown member config.Interstitial"},
      {R"({"NotificationsAuto": [{"key": 3}]})", "config: key has the wrong type"},
      {R"({"gameOvId": null})", "config.gameOvId must be string, not null"},
  };
  for (const Case& c : cases) {
    // Every case starts from a new base whose values differ from those of the accepted overlay, so
    // a change left over from one case cannot hide a fault in the next.
    OVConfig config = OVConfig::FromJson(Json::parse(R"({"ABSamples": ["Tutorial"], "ABVersion": 1})"), "base");
    std::string error;
    const bool accepted = config.Overlay(Json::parse(c.overlay), error);
    EXPECT_EQ(error, c.error) << c.overlay;
    EXPECT_EQ(accepted, std::string(c.error).empty()) << c.overlay;
    if (accepted) {
      EXPECT_FLOAT_EQ(config.InterstitialInterval, 45);
      EXPECT_EQ(config.ABSamples, std::vector<std::string>{"Shop"});
      EXPECT_TRUE(config.DEV_MODE);
      EXPECT_EQ(config.activeLogs, OVLogCategories::GURequests);
    } else {
      // The case ["Shop", 4] matters most here: its first element is valid, yet the list must
      // still be ["Tutorial"], so nothing may be written before the whole overlay has been
      // checked.
      EXPECT_EQ(config.ABSamples, std::vector<std::string>{"Tutorial"}) << "nothing changed: " << c.overlay;
      EXPECT_FALSE(config.DEV_MODE);
    }
  }
}

TEST_F(Configuration, TheSdkMemberIsLaidOverTheStandInsSettingsTogetherOrNotAtAll) {
  std::string error;
  auto run = LoadRunConfiguration(engine.resources(), "", error);
  ASSERT_TRUE(run.has_value()) << error;
  ASSERT_NE(run->services, nullptr);
  // The last argument is the value returned when the setting is absent. Fill rates lie in 0..1, so
  // -1 cannot be mistaken for a stored one.
  const double fill = run->sdk->Get("ads", "interstitial.fillRate", -1.0);
  ASSERT_GE(fill, 0.0) << "the asset has the setting";

  EXPECT_FALSE(LayOverRunConfiguration(*run, Json::parse(R"({"InterstitialInterval": 5, "sdk": {"ads": {"nope": 1}}})"), error));
  EXPECT_EQ(error, "unknown member config.sdk.ads.nope");
  EXPECT_FLOAT_EQ(run->services->InterstitialInterval, 20) << "the valid half is not applied either";
  EXPECT_FALSE(LayOverRunConfiguration(*run, Json::parse(R"({"sdk": {"weather": {}}})"), error));
  EXPECT_EQ(error, "unknown member config.sdk.weather");
  EXPECT_FALSE(LayOverRunConfiguration(*run, Json::parse(R"({"sdk": 3})"), error));
  EXPECT_EQ(error, "config.sdk must be a JSON object, not a whole number");

  // The text of the last refusal is still in the string; clearing it keeps a failure below from
  // printing an old reason.
  error.clear();
  ASSERT_TRUE(LayOverRunConfiguration(
      *run, Json::parse(R"({"InterstitialInterval": 5, "sdk": {"ads": {"interstitial": {"fillRate": 0}}}})"), error))
      << error;
  // The values are asked from the resources again and not from run, which shows that the overlay
  // also reaches code that loads its settings by itself.
  EXPECT_FLOAT_EQ(OVConfig::Create(engine.resources())->InterstitialInterval, 5) << "later loads see the overlay";
  // A fill rate of 0 is a real value and must not be taken for an absent one, which would come
  // back as -1.
  EXPECT_EQ(sdk::SdkSettings::Load(engine.resources())->Get("ads", "interstitial.fillRate", -1.0), 0.0);
  // The two calls differ in their fallback alone. If the overlay had dropped the setting they
  // would return -1 and -2, so equality proves that a stored value is still there.
  EXPECT_EQ(run->sdk->Get("ads", "rewarded.fillRate", -1.0), run->sdk->Get("ads", "rewarded.fillRate", -2.0))
      << "fields the overlay does not name are kept";
}

TEST_F(Configuration, AnOverlayFileThatCannotBeReadIsOneLine) {
  engine::testing::TempFolder folder;
  // The first file breaks off after the colon and fails to parse; the second is valid JSON but a
  // list. They separate a syntax fault from a wrong top-level type.
  std::ofstream(folder / "broken.json") << "{\"ABVersion\": ";
  std::ofstream(folder / "list.json") << "[1]";
  std::string error;
  EXPECT_FALSE(LoadRunConfiguration(engine.resources(), (folder / "missing.json").string(), error));
  EXPECT_EQ(error, "--config: cannot read " + (folder / "missing.json").string());
  EXPECT_FALSE(LoadRunConfiguration(engine.resources(), (folder / "broken.json").string(), error));
  // The rest of the line describes the position and cause in the parser's words, so the comparison
  // stops after "parse error".
  EXPECT_TRUE(error.starts_with("--config: " + (folder / "broken.json").string() + ": parse error")) << error;
  EXPECT_FALSE(LoadRunConfiguration(engine.resources(), (folder / "list.json").string(), error));
  EXPECT_EQ(error, "--config: " + (folder / "list.json").string() + " must hold a JSON object");

  // The log line names the members that were laid over, never their values, because an overlay may
  // carry a token. An empty "sdk" is accepted and still listed.
  std::ofstream(folder / "good.json") << R"({"MmpAdjustAppToken": "tok-secret", "sdk": {}})";
  ASSERT_TRUE(LoadRunConfiguration(engine.resources(), (folder / "good.json").string(), error)) << error;
  EXPECT_EQ(log.Count("laid over the configuration: MmpAdjustAppToken, sdk"), 1) << log.Joined();
  EXPECT_FALSE(log.Contains("tok-secret"));
}

TEST_F(Configuration, TheImportRecordCopiesItsMembersOrNothing) {
  const char* record = R"({"data": {"key": "k", "isOrvane": true, "name": "Splash", "facebook_app_id": "fb1",
    "ios_key": "ios1", "admob_android_app_id": "am1", "admob_ios_app_id": "ai1",
    "applovin": {"adunits": {"ios": {"interstitial": "ii", "rewarded": "ir", "banner": "ib"},
                             "android": {"interstitial": "ai", "rewarded": "ar", "banner": "ab"}}},
    "mmps": {"adjust": {"active": false, "app_token": "tok"}, "tenjin": {"active": true}}}})";
  OVConfig config;
  // The space and the slash are there to be escaped. Left as it is, the slash would split the key
  // into two path segments and ask for another game: "sr 1/2" must become "sr%201%2F2".
  config.gameOvId = "sr 1/2";
  EXPECT_EQ(config.ImportConfigPath("com.example.a b"), "games/setting/sr%201%2F2/com.example.a%20b");
  // The record carries "tok" for an inactive SDK. The token must end up empty, neither the new
  // "tok" nor this old value, so the import has to clear it actively.
  config.MmpAdjustAppToken = "old";
  ASSERT_TRUE(config.ApplyImportRecord(record));
  EXPECT_EQ(config.Name, "Splash");
  EXPECT_EQ(config.FbAppId, "fb1");
  EXPECT_EQ(config.appleId, "ios1");
  EXPECT_EQ(config.AndroidRewarded, "ar");
  EXPECT_EQ(config.IosBanner, "ib");
  EXPECT_FALSE(config.MmpAdjust);
  EXPECT_EQ(config.MmpAdjustAppToken, "") << "an inactive first attribution SDK keeps no token";
  EXPECT_TRUE(config.MmpTenjin);

  const OVConfig before = config;
  EXPECT_FALSE(config.ApplyImportRecord("<html>502</html>"));
  EXPECT_EQ(log.Count("Impossible to import config. Check your Game Ov Id or your connection."), 1);
  // True means that the record could be read, not that something was copied: with an empty name
  // the other members are ignored and FbAppId stays "fb1". A caller cannot use the result to tell
  // whether the configuration changed.
  EXPECT_TRUE(config.ApplyImportRecord(R"({"data": {"name": "", "facebook_app_id": "other"}})"));
  EXPECT_EQ(config.FbAppId, before.FbAppId) << "a record without a name changes nothing";
  EXPECT_EQ(OVConfig().ImportConfigPath("com.example.a"), "") << "no game key, no import";
}

TEST_F(Configuration, NoLogLineShowsAConfiguredSecret) {
  engine::testing::TempFolder folder;
  {
    // This world has an engine of its own beside the fixture's, and the fixture's log captures its
    // lines. The second argument makes it a developer build; in other builds the root switches the
    // log categories off, and there would be little to search.
    testing::ServicesWorld world(folder.path(), true);
    // The shipped configuration replaces the world's own before Create, so that the strings
    // searched for below are the ones the services really work with.
    world.config = OVConfig::Create(world.engine().resources());
    ASSERT_NE(world.config, nullptr);
    world.config->activeLogs = OVLogCategories::GUResourceLoad;
    world.Create();
    // Frames, a finished game and the start of the ad SDK make the services go through the steps
    // in which they use their keys and ids.
    world.Tick(3);
    world.root().OnGameStarted(1);
    world.root().OnGameFinished(true, 0);
    world.root().OnAdsSdkInitialized();
    const OVConfig& c = *world.config;
    for (const std::string& secret : {c.gameOvId, c.MmpAdjustAppToken, c.FbAppId, c.AndroidInterstitial,
                                      c.AndroidRewarded, c.AndroidBanner, c.AdMobAndroidAppId})
      EXPECT_FALSE(log.Contains(secret)) << "a log line shows " << secret;
  }
}

}  // namespace
}  // namespace Orvane::GameUtils
