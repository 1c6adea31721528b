// `splash-rider --config FILE` end to end: a good overlay runs, a bad one stops the run with
// exit code 2 and one line on stderr.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string errors;
};

GameRun PlayOnce(const engine::testing::TempFolder& folder, const std::string& overlay) {
  std::ofstream(folder / "overlay.json") << overlay;
  const std::string command = std::string("'") + SR_BINARY_DIR + "/app/splash-rider' --headless --frames 2 --data-dir '" +
                              (folder / "data").string() + "' --config '" + (folder / "overlay.json").string() +
                              "' 2>&1 1>/dev/null";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.errors += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(ConfigOption, AGoodOverlayRunsAndABadOneStopsWithExitCodeTwo) {
  engine::testing::TempFolder folder;
  // The ads stand-in's own seed, as its settings document it, beside a laid field.
  const GameRun good =
      PlayOnce(folder, R"({"InterstitialInterval": 30, "sdk": {"ads": {"seed": 7, "interstitial": {"fillRate": 0.5}}}})");
  EXPECT_EQ(good.exitCode, 0) << good.errors;

  struct Case {
    const char* overlay;
    const char* line;
  };
  const Case cases[] = {
      {R"({"Interstitial": 30})", "unknown member config.Interstitial"},
      {R"({"ABVersion": "1"})", "config.ABVersion must be a whole number, not string"},
      {R"({"sdk": {"ads": {"fill": 1}}})", "unknown member config.sdk.ads.fill"},
      {R"({"sdk": {"ads": {"seed": "seven"}}})", "ads settings: seed: expected"},
      {R"({"sdk": {"ads": {"rewarded": {"fillRate": 1.5}}}})", "ads settings: rewarded: fillRate: must be in 0..1"},
      {"[]", "must hold a JSON object"},
  };
  for (const Case& c : cases) {
    const GameRun bad = PlayOnce(folder, c.overlay);
    EXPECT_EQ(bad.exitCode, 2) << c.overlay;
    EXPECT_NE(bad.errors.find(c.line), std::string::npos) << bad.errors;
    EXPECT_EQ(std::count(bad.errors.begin(), bad.errors.end(), '\n'), 1) << bad.errors;
  }
}

}  // namespace
