// The publisher services inside the shipped game, through `splash-rider --headless`, talking to
// a local stand-in of the web service: the analytics session is posted when the run is ended
// by a termination signal, and it is not posted once the player has refused analytics on the
// consent screen; an application hidden as an interstitial appears neither lets the game run
// under the ad nor leaves it frozen after it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/service_server.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace {

using Orvane::GameUtils::testing::ServiceServer;

constexpr const char* kSessionPath = "/v6/analytics/session";

// The game on the shipped assets, the web service at `server`, `extraConfig` laid over the
// configuration too (members after a comma, or empty).
class GameProcess {
 public:
  GameProcess(const engine::testing::TempFolder& folder, const ServiceServer& server, const std::string& extraConfig,
              std::vector<std::string> arguments) {
    const std::string config = (folder / "config.json").string();
    std::ofstream(config) << R"({"URL_PROD": ")" << server.Url("/v") << R"(")" << extraConfig << "}";
    arguments.insert(arguments.begin(), {SR_BINARY_DIR "/app/splash-rider", "--headless", "--assets", SR_SOURCE_DIR "/assets",
                                         "--data-dir", (folder / "data").string(), "--config", config});
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // An ordinary process, whatever the test runner ignores.
      for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      std::freopen("/dev/null", "w", stderr);
      std::vector<char*> argv;
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~GameProcess() {
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  /// Blocks until the game has written a first line on its standard output (its trace, when
  /// the run traces to /dev/stdout: the first frame has run). False at end of output.
  bool WaitForFirstLine() {
    char c = 0;
    while (read(out_, &c, 1) == 1)
      if (c == '\n') return true;
    return false;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  /// Reads the rest of the output and waits for the exit: the exit code, or minus the signal
  /// that killed the game.
  int Wait() {
    char buffer[4096];
    while (read(out_, buffer, sizeof buffer) > 0) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool waited_ = false;
};

TEST(ServicesInGame, EveryTerminationSignalEndsTheRunWithItsSessionPostedOnce) {
  SR_SKIP_WITHOUT(curl);
  ServiceServer server;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    engine::testing::TempFolder folder;
    const size_t postedBefore = server.ReceivedAt(kSessionPath).size();
    GameProcess game(folder, server, "", {"--seconds", "1000000", "--trace", "/dev/stdout"});
    ASSERT_TRUE(game.WaitForFirstLine());
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << "the game ends as a closed window does (negative: the signal killed it)";
    EXPECT_EQ(server.ReceivedAt(kSessionPath).size(), postedBefore + 1);
  }
}

// Settings, data privacy, the consent screen's details, and an answer: with `untickAnalytics`
// the analytics toggle (step 3's first) is turned off first. Then a ride, and the run ends.
std::string ConsentScript(bool untickAnalytics) {
  std::string steps = R"([{"at": 0.5, "tap": "MenuHome/bSetting"},
    {"at": 1.0, "tap": "SettingsPanel/Content/DataPrivacy"},
    {"at": 1.5, "tap": "Step1/No"}, {"at": 2.0, "tap": "Step2/Next"},)";
  if (untickAnalytics) steps += R"({"at": 2.5, "down": [292, 490]}, {"at": 2.6, "up": true},)";
  steps += R"({"at": 3.0, "tap": "Step3/Accept"}, {"at": 3.5, "tap": "SettingsPanel/Content/Close"},
    {"at": 4.0, "tap": "MenuHome/bPlay"}, {"at": 6.0, "quit": true}])";
  return steps;
}

TEST(ServicesInGame, ARefusedAnalyticsConsentPostsNoSession) {
  SR_SKIP_WITHOUT(curl);
  ServiceServer server;
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "analytics refused" : "everything accepted");
    engine::testing::TempFolder folder;
    const std::string script = (folder / "script.json").string();
    std::ofstream(script) << ConsentScript(refused);
    const size_t postedBefore = server.ReceivedAt(kSessionPath).size();
    // The consent screen applies to this player, as the ad SDK reports it.
    GameProcess game(folder, server, R"(, "sdk": {"ads": {"consentDialogState": "Applies"}})", {"--script", script});
    EXPECT_EQ(game.Wait(), 0);
    EXPECT_EQ(server.ReceivedAt(kSessionPath).size(), postedBefore + (refused ? 0 : 1));
  }
}

// The lines of a trace file, parsed.
std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(ServicesInGame, HidingTheGameAsAnInterstitialAppearsHoldsItUntilTheAdClosesAndNoLonger) {
  ServiceServer server;
  engine::testing::TempFolder folder;
  const std::string script = (folder / "script.json").string();
  const std::string trace = (folder / "trace.jsonl").string();
  // A run, then Back: the interstitial is due and appears in the frame of the tap, the
  // application being hidden just before it; shown again a second later, the ad closed at 8 s,
  // and a new run.
  std::ofstream(script) << R"([{"at": 0.5, "tap": "MenuHome/bPlay"},
    {"at": 4.0, "pause": true}, {"at": 4.0, "tap": "MenuGame/bBack"}, {"at": 5.0, "resume": true},
    {"at": 8.0, "tap": "FullscreenAd/AdCanvas/Close"}, {"at": 9.0, "tap": "MenuHome/bPlay"},
    {"at": 11.0, "quit": true}])";
  GameProcess game(folder, server,
                   R"(, "InterstitialInterval": 2, "sdk": {"ads": {"interstitial": {"fillRate": 1, "displayFailureRate": 0}}})",
                   {"--script", script, "--trace", trace});
  ASSERT_EQ(game.Wait(), 0);
  const std::vector<nlohmann::json> lines = ReadTrace(trace);
  ASSERT_FALSE(lines.empty());
  double homeAt = -1, runningUnderTheAdAt = -1;
  for (const nlohmann::json& line : lines) {
    const double t = line["t"];
    const bool adOnScreen = t > 4.05 && t < 8.0;
    if (adOnScreen && runningUnderTheAdAt < 0 && (line["time_scale"] != 0.0 || line["state"] != "Playing"))
      runningUnderTheAdAt = t;
    if (homeAt < 0 && line["state"] == "Home" && t > 1) homeAt = t;
  }
  EXPECT_LT(runningUnderTheAdAt, 0) << "the game ran under the ad at " << runningUnderTheAdAt << " s";
  EXPECT_NEAR(homeAt, 8.0, 0.1) << "Back goes home when the ad closes";
  EXPECT_EQ(lines.back()["state"], "Playing");
  EXPECT_EQ(lines.back()["time_scale"], 1.0) << "the new run is not frozen";
  EXPECT_GT(lines.back()["game_t"].get<double>(), 6.5);
}

}  // namespace
