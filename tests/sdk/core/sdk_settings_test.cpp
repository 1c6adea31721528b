// The stand-ins' settings: sections per SDK, dotted field paths, kinds and fallbacks, the
// overlay, and a missing or damaged asset.

#include "sdk/core/sdk_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// Shared by the tests below: `initLatency` is a whole number read as a fraction, `seed` is a null
// that an overlay may fill, and `interstitial` gives the dotted paths a second level.
const Json kDocument = Json::parse(R"({
  "ads": {"countryCode": "FR", "initLatency": 1, "seed": null, "interstitial": {"fillRate": 0.9, "retries": 2}},
  "rating": {"minLaunches": 3, "enabled": true}
})");

// The type of the fallback chooses the kind asked for: 0.0 takes any number, 0 only a whole one,
// false a boolean and a string literal a string.
TEST(SdkSettings, FieldsAreReadByPathWithTheirKindsOrTheFallback) {
  engine::LogCapture log;
  const SdkSettings settings(kDocument);
  EXPECT_EQ(settings.Get("ads", "countryCode", "US"), "FR");
  EXPECT_DOUBLE_EQ(settings.Get("ads", "interstitial.fillRate", 0.0), 0.9);
  EXPECT_EQ(settings.Get("ads", "interstitial.retries", 0), 2);
  EXPECT_DOUBLE_EQ(settings.Get("ads", "initLatency", 0.0), 1.0) << "a whole number is a number";
  EXPECT_TRUE(settings.Get("rating", "enabled", false));
  EXPECT_EQ(settings.Get("rating", "laterDays", 7), 7) << "missing field";
  EXPECT_EQ(settings.Get("social", "latency", 0.5), 0.5) << "missing section";
  EXPECT_EQ(settings.Get("ads", "interstitial.fillRate.deeper", 4), 4) << "a path through a number";
  // A missing field, a missing section and a path that runs into a number all give the fallback
  // without a log line; only a value of the wrong kind is reported.
  EXPECT_EQ(log.Problems(), 0);

  // 0.9 is not cut down to 0: the caller gets its fallback 5 and one problem is logged. The string
  // read as a boolean on the next line is the second problem.
  EXPECT_EQ(settings.Get("ads", "interstitial.fillRate", 5), 5) << "a fraction is not a whole number";
  EXPECT_FALSE(settings.Get("ads", "countryCode", false));
  EXPECT_EQ(log.Count("[SDK] settings ads.interstitial.fillRate has the wrong kind of value"), 1) << log.Joined();
  EXPECT_EQ(log.Problems(), 2);
  // An unknown section comes back as an empty object rather than null, so a caller can look up
  // members in it without a check.
  EXPECT_TRUE(settings.Section("haptics").is_object());
  EXPECT_TRUE(settings.Section("haptics").empty());
}

TEST(SdkSettings, TheOverlayChangesNamedFieldsOfKnownSectionsOnly) {
  SdkSettings settings(kDocument);
  std::string error;
  // The overlay merges member by member at every depth: `fillRate` goes from 0.9 to 0 while its
  // neighbour `retries` stays 2.
  ASSERT_TRUE(settings.Overlay(Json::parse(R"({"ads": {"interstitial": {"fillRate": 0}, "countryCode": "DE"}})"), error))
      << error;
  // The fallback is -1.0 so that a stored 0 cannot be confused with a field that was not found.
  EXPECT_DOUBLE_EQ(settings.Get("ads", "interstitial.fillRate", -1.0), 0.0);
  EXPECT_EQ(settings.Get("ads", "interstitial.retries", 0), 2);
  EXPECT_EQ(settings.Get("ads", "countryCode", ""), "DE");
  // A null in the document takes a value of another kind, where other fields must keep the kind
  // they have.
  ASSERT_TRUE(settings.Overlay(Json::parse(R"({"ads": {"seed": 7}})"), error)) << "null: an optional setting";
  EXPECT_EQ(settings.Get("ads", "seed", 0), 7);

  // No conversion from text: "3" is refused where 3 would pass, and the error gives the full path
  // of the member.
  EXPECT_FALSE(settings.Overlay(Json::parse(R"({"rating": {"minLaunches": "3"}})"), error));
  EXPECT_EQ(error, "config.sdk.rating.minLaunches must be a whole number, not string");
  EXPECT_FALSE(settings.Overlay(Json::parse(R"({"ads": {"interstitial": 1}})"), error));
  EXPECT_EQ(error, "config.sdk.ads.interstitial must be object, not a whole number");
  // `countryCode` alone would be accepted, but the unknown `banner` refuses the whole overlay.
  // "IT" must not be left behind, so nothing may be applied until every member has passed.
  EXPECT_FALSE(settings.Overlay(Json::parse(R"({"ads": {"countryCode": "IT", "banner": {}}})"), error));
  EXPECT_EQ(error, "unknown member config.sdk.ads.banner");
  EXPECT_EQ(settings.Get("ads", "countryCode", ""), "DE") << "a refused overlay changes nothing";
}

TEST(SdkSettings, AMissingOrDamagedAssetGivesDefaultsWithOneLine) {
  engine::testing::TempFolder assets;
  engine::LogCapture log;
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1, .assetsRoot = assets.path().string()}));
  // The loader has to be registered with the engine's resources before Load is called.
  SdkSettings::RegisterLoader(engine.resources());
  auto missing = SdkSettings::Load(engine.resources());
  // Load gives a usable, empty document when the asset is missing, so callers get their fallbacks
  // instead of a null pointer.
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->document().empty());
  EXPECT_EQ(log.Count("[SDK] no settings asset sdk/settings"), 1) << log.Joined();

  std::filesystem::create_directories(assets / "sdk");
  // Valid JSON of the wrong shape: an array parses, but it has no sections to look up.
  std::ofstream(assets / "sdk/settings.json") << "[\"ads\"]";
  // Lets go of the defaults loaded before the file existed, so the test no longer holds them when
  // it loads the same asset again.
  missing.reset();
  EXPECT_TRUE(SdkSettings::Load(engine.resources())->document().empty());
  EXPECT_EQ(log.Count("must be a JSON object of sections"), 1) << log.Joined();
}

TEST(SdkSettings, TheGamesAssetHasASectionPerStandIn) {
  engine::Engine engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = 1}));
  SdkSettings::RegisterLoader(engine.resources());
  const auto settings = SdkSettings::Load(engine.resources());
  // Checks only that the sections exist; their values are free to change without breaking this
  // test.
  for (const char* section : {"ads", "attribution", "social", "haptics", "rating"})
    EXPECT_TRUE(settings->document().contains(section)) << section;
}

}  // namespace
}  // namespace sdk
