// `splash-rider --config FILE` end to end: a good overlay runs, a bad one stops the run with
// exit code 2 and one line on stderr.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::testing::ProgramRun;

// Player data goes under the test's own folder, so runs of the program do not share state with
// other tests.
ProgramRun PlayWithConfig(const engine::testing::TempFolder& folder, const std::string& configFile) {
  return engine::testing::RunSplashRider("--headless --frames 2 --data-dir '" + (folder / "data").string() +
                                         "' --config '" + configFile + "'");
}

// The stream is a temporary that closes at the end of its statement, so the overlay is fully on
// disk before the program starts. Each call overwrites the same file.
ProgramRun PlayOnce(const engine::testing::TempFolder& folder, const std::string& overlay) {
  std::ofstream(folder / "overlay.json") << overlay;
  return PlayWithConfig(folder, (folder / "overlay.json").string());
}

TEST(ConfigOption, AGoodOverlayRunsAndABadOneStopsWithExitCodeTwo) {
  engine::testing::TempFolder folder;
  // The ads stand-in's own seed, as its settings document it, beside a laid field.
  const ProgramRun good =
      PlayOnce(folder, R"({"InterstitialInterval": 30, "sdk": {"ads": {"seed": 7, "interstitial": {"fillRate": 0.5}}}})");
  EXPECT_EQ(good.exitCode, 0) << good.errors;

  struct Case {
    std::string overlay;
    const char* line;
  };
  // The last case opens 70000 arrays against a limit of 64. It must be refused with a message like
  // the others, not end in an exhausted stack.
  const Case cases[] = {
      {R"({"Interstitial": 30})", "unknown member config.Interstitial"},
      {R"({"ABVersion": "1"})", "config.ABVersion must be a whole number, not string"},
      {R"({"sdk": {"ads": {"fill": 1}}})", "unknown member config.sdk.ads.fill"},
      {R"({"sdk": {"ads": {"seed": "seven"}}})", "ads settings: seed: expected"},
      {R"({"sdk": {"ads": {"rewarded": {"fillRate": 1.5}}}})", "ads settings: rewarded: fillRate: must be in 0..1"},
      {"[]", "must hold a JSON object"},
      {R"({"sdk": )" + std::string(70000, '[') + std::string(70000, ']') + "}", "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    const ProgramRun bad = PlayOnce(folder, c.overlay);
    // The overlay is cut to 40 characters because the nested case would otherwise print about
    // 140000 brackets on failure.
    EXPECT_EQ(bad.exitCode, 2) << c.overlay.substr(0, 40);
    EXPECT_NE(bad.errors.find(c.line), std::string::npos) << bad.errors;
    // Counting line breaks proves that the expected text is the whole report and that nothing else
    // reached stderr.
    EXPECT_EQ(std::count(bad.errors.begin(), bad.errors.end(), '\n'), 1) << bad.errors;
  }
  // /dev/zero never reaches its end, so this run finishes only if reading stops at the size limit,
  // 4 * 1024 * 1024 = 4194304 bytes.
  const ProgramRun endless = PlayWithConfig(folder, "/dev/zero");
  EXPECT_EQ(endless.exitCode, 2);
  EXPECT_EQ(endless.errors, "splash-rider: --config: /dev/zero: larger than 4194304 bytes\n");
}

}  // namespace
