// `splash-rider --headless` on the play-testing fixture: a script's taps reach the screens, the
// trace records what happened, a bad tap stops the run with one line, the same seed and script
// give the same trace, and the autopilot plays runs through to the win screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_product.h"
#include "tests/playtest/playtest_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/small_filesystem.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_backends.h"

namespace {

using Json = nlohmann::json;

// The outcome of one run of the game. The exit code of -1 stands for "no exit code": it stays when
// the process could not be started or was ended by a signal, and it equals none of the codes the
// tests expect.
struct GameRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Json> trace;
  // The raw bytes of the trace, kept beside the parsed lines so that two runs can be compared
  // exactly, number formatting included.
  std::string traceText;
};

const std::string SHIPPED_GAME = std::string(SR_SOURCE_DIR "/assets");

// The play-testing fixture, assembled in the test's folder at the first run that plays it.
std::string FixtureIn(const engine::testing::TempFolder& folder) {
  const std::filesystem::path root = folder / "fixture";
  return std::filesystem::exists(root) ? root.string() : test::AssemblePlaytestFixture(root);
}

/// `assets`: the resource root played; empty for the play-testing fixture.
GameRun Play(const engine::testing::TempFolder& folder, const std::string& arguments, std::string assets = "") {
  if (assets.empty()) assets = FixtureIn(folder);
  const std::string tracePath = (folder / "trace.jsonl").string();
  std::remove(tracePath.c_str());
  const engine::testing::ProgramRun program =
      engine::testing::RunSplashRider("--headless --assets '" + assets + "' --data-dir '" + (folder / "data").string() +
                                      "' --trace '" + tracePath + "' " + arguments);
  GameRun run;
  run.exitCode = program.exitCode;
  run.errors = program.errors;
  std::ifstream file(tracePath);
  std::stringstream text;
  text << file.rdbuf();
  run.traceText = text.str();
  std::string line;
  while (std::getline(text, line)) run.trace.push_back(Json::parse(line));
  return run;
}

// Writes the steps and returns the matching argument, to which callers append others such as the
// seed. The stream is a temporary, closed at the end of its statement, so the file is complete
// before the game opens it.
std::string WriteScript(const engine::testing::TempFolder& folder, const std::string& steps) {
  const std::string path = (folder / "script.json").string();
  std::ofstream(path) << steps;
  return "--script '" + path + "'";
}

// The states the trace went through, one entry per change.
std::vector<std::string> States(const GameRun& run) {
  std::vector<std::string> out;
  // A line without an event reads as an empty string and is passed over.
  for (const Json& line : run.trace)
    if (line.value("event", "") == "state") out.push_back(line["state"]);
  return out;
}

// The jet ski's X on the last trace line at or before `t`.
double XAt(const GameRun& run, double t) {
  // Later matches overwrite earlier ones, so this relies on the trace being in time order. A time
  // before the first line gives 0.
  double x = 0;
  for (const Json& line : run.trace)
    if (line["t"].get<double>() <= t + 1e-6) x = line["player"]["x"].get<double>();
  return x;
}

// The two searches are independent: the program's prefix and the expected part must both occur
// somewhere in the output.
bool HasErrorLine(const GameRun& run, const std::string& part) {
  return run.errors.find("splash-rider: ") != std::string::npos && run.errors.find(part) != std::string::npos;
}

// The play button is named once by a short tail and once by its full path. The first touch moves
// 48 to the right between 1.0 and 1.3 s; the drag moves 92 to the left from 3.5 to 3.8 s, with the
// pause falling inside it. The checks on the jet ski's X sample around these times, so change them
// together.
const char* PLAY_BACK_PLAY = R"([
  {"at": 0.5, "tap": "Home/bPlay"},
  {"at": 1.0, "down": [292, 600]}, {"at": 1.2, "move": [340, 600]}, {"at": 1.3, "up": true},
  {"at": 2.0, "tap": "InGame/bBack"},
  {"at": 3.0, "tap": "Game/Canvas/Home/bPlay"},
  {"at": 3.5, "drag": {"from": [292, 600], "to": [200, 600], "seconds": 0.3}},
  {"at": 3.5, "key": "P"}, {"at": 3.6, "pause": true}, {"at": 3.7, "resume": true},
  {"at": 4.0, "quit": true}
])";

TEST(PlaytestCli, AScriptTapsPlayBackPlayAndTheTraceShowsEachStateAndTheBalance) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, PLAY_BACK_PLAY) + " --seed 5");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Home", "Playing"}));

  const Json& first = run.trace.front();
  for (const char* field : {"t", "game_t", "frame", "state", "level", "map", "sample", "gems", "current_gems", "player",
                            "rider_on_screen", "obstacle_ahead", "time_scale", "camera", "menus", "qte",
                            "lesson_button", "win_progress", "music", "prompt"})
    EXPECT_TRUE(first.contains(field)) << field;
  for (const char* field : {"x", "y", "z", "speed", "trick", "stop_move", "jump", "target_x", "pitch", "yaw"})
    EXPECT_TRUE(first["player"].contains(field)) << field;

  // A line at least every 0.1 s of real time, none after the exit line.
  for (size_t i = 1; i < run.trace.size(); ++i)
    EXPECT_LE(run.trace[i]["t"].get<double>() - run.trace[i - 1]["t"].get<double>(), 0.1 + 1e-6) << i;
  const Json& exit = run.trace.back();
  EXPECT_EQ(exit["event"], "exit");
  EXPECT_EQ(exit["reason"], "quit");
  EXPECT_NEAR(exit["t"].get<double>(), 4.0, 0.02);

  // Back during the run: the home screen again, the run's diamonds taken back out of the balance.
  int gemsBefore = -1;
  bool sawRide = false;
  for (const Json& line : run.trace) {
    if (line["state"] == "Home" && gemsBefore < 0) gemsBefore = line["gems"];
    if (line["state"] == "Playing") {
      sawRide = true;
      EXPECT_EQ(line["menus"], Json::array({"InGame"}));
    }
    if (sawRide && line.value("event", "") == "state" && line["state"] == "Home") {
      EXPECT_EQ(line["gems"], gemsBefore);
      EXPECT_EQ(line["current_gems"], 0);
      EXPECT_EQ(line["menus"], Json::array({"Home"}));
    }
  }
  // The ride moved the jet ski down the track; the touch moving right steered it right, the
  // drag to the left steered it left.
  EXPECT_GT(exit["player"]["z"].get<double>(), 1.0);
  EXPECT_GT(XAt(run, 1.5), XAt(run, 1.1) + 0.5);
  EXPECT_LT(XAt(run, 4.0), XAt(run, 3.5) - 0.5);
}

// The shipped first level: a jump over the wide bar, then diamonds behind it and on the ramp.
const char* FIRST_LEVEL_PLAY_BACK_PLAY = R"([
  {"at": 0.2, "tap": "MenuHome/bPlay"},
  {"at": 3.1, "tap": "MenuGame/Skills/Jump"},
  {"at": 8.5, "tap": "MenuGame/bBack"},
  {"at": 9.5, "tap": "MenuHome/bPlay"},
  {"at": 10.5, "quit": true}
])";

TEST(PlaytestCli, BackDuringARunOfTheShippedGameTakesItsDiamondsBackOutOfTheBalance) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, FIRST_LEVEL_PLAY_BACK_PLAY) + " --seed 1", SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Home", "Playing"}));
  int before = -1, mostDuringTheRun = -1, afterBack = -1, currentAfterBack = -1;
  // 1 from the opening home screen through the first ride, 2 once Back has been tapped. The second
  // ride is therefore left out of the diamond checks below.
  int homes = 0;
  for (const Json& line : run.trace) {
    const bool change = line.value("event", "") == "state";
    // The increment comes last in the condition, so it runs only on a change to Home; the next
    // test already sees the new count.
    if (change && line["state"] == "Home" && ++homes == 1) before = line["gems"];
    if (change && line["state"] == "Home" && homes == 2) {
      afterBack = line["gems"];
      currentAfterBack = line["current_gems"];
    }
    if (homes == 1 && line["state"] == "Playing") {
      mostDuringTheRun = std::max(mostDuringTheRun, line["gems"].get<int>());
      EXPECT_EQ(line["gems"].get<int>() - before, line["current_gems"].get<int>()) << "picked diamonds join the balance";
    }
  }
  // Keeps the next check meaningful: had the ride picked up nothing, the balance would be
  // unchanged even if Back took nothing out.
  EXPECT_GE(mostDuringTheRun, before + 3) << "the run picked up diamonds";
  EXPECT_EQ(afterBack, before);
  EXPECT_EQ(currentAfterBack, 0);
}

// The first level of the shipped game as the autopilot plays it, read from the trace alone.
TEST(PlaytestCli, TheTraceShowsWhereTheRiderIsOnScreenWhatComesAndTheWinScreensProgress) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, "--autopilot --seed 1", SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Win", "Home"}));
  double steepest = 0, lastProgress = -1;
  Json lastAhead;
  int obstaclesPassed = 0;
  for (const Json& line : run.trace) {
    SCOPED_TRACE(line.dump());
    // The theme plays from the start and stands still under a full-screen ad, which stops the clock.
    EXPECT_EQ(line["music"], line["time_scale"] == 0 ? "" : "MainTheme");
    EXPECT_EQ(line["lesson_button"], nullptr) << "a control player gets no lessons";
    if (line["state"] != "Win") {
      EXPECT_EQ(line["win_progress"], nullptr);
    }
    if (line["state"] == "Win" && line["win_progress"].is_number()) {
      EXPECT_GE(line["win_progress"].get<double>(), lastProgress) << "the progress only fills";
      lastProgress = line["win_progress"].get<double>();
    }
    if (line["state"] != "Playing") continue;
    EXPECT_EQ(line["map"], "Map0");
    const Json& player = line["player"];
    steepest = std::max(steepest, player["pitch"].get<double>());
    if (line["camera"] == "CMGame" && player["trick"] == "None" && !player["jump"].get<bool>()) {
      // Riding on the water: the rider's head in the middle band of the screen, below its centre.
      ASSERT_TRUE(line["rider_on_screen"].is_object());
      EXPECT_NEAR(line["rider_on_screen"]["x"].get<double>(), 0.5, 0.25);
      EXPECT_GT(line["rider_on_screen"]["y"].get<double>(), 0.2);
      EXPECT_LT(line["rider_on_screen"]["y"].get<double>(), 0.6);
    }
    const Json& ahead = line["obstacle_ahead"];
    if (ahead.is_object()) {
      EXPECT_TRUE(ahead["kind"] == "BarObstacle" || ahead["kind"] == "FloatObstacle" || ahead["kind"] == "SharkObstacle" ||
                  ahead["kind"] == "EnemyJetSki");
      EXPECT_GE(ahead["distance"].get<double>(), 0);
      // The next one is farther than the one just left behind.
      const bool passed = lastAhead.is_object() && ahead["distance"].get<double>() > lastAhead["distance"].get<double>();
      obstaclesPassed += passed && !player["stop_move"].get<bool>();
    }
    lastAhead = ahead;
  }
  EXPECT_GT(obstaclesPassed, 0);
  EXPECT_GT(steepest, 20) << "the ramp lifts the nose";
  EXPECT_GT(lastProgress, 0) << "the win screen filled the next skill's progress";
}

// A finger's drag in the first level's open water, read from the trace: the steering target
// leads, the nose turns towards it within the steering's limit and straightens out after.
TEST(PlaytestCli, TheTraceShowsTheSteeringTargetLeadingAndTheNoseTurning) {
  engine::testing::TempFolder folder;
  const std::string script = WriteScript(folder, R"([{"at": 0.3, "tap": "MenuHome/bPlay"},
    {"at": 3, "drag": {"from": [292, 900], "to": [450, 900], "seconds": 0.5}}, {"at": 5, "quit": true}])");
  const GameRun run = Play(folder, script + " --seed 1", SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  double widestYaw = 0, farthestFromTarget = 0, lastYaw = 0;
  for (const Json& line : run.trace) {
    if (line["state"] != "Playing") continue;
    const Json& player = line["player"];
    widestYaw = std::max(widestYaw, std::abs(player["yaw"].get<double>()));
    farthestFromTarget = std::max(farthestFromTarget, std::abs(player["target_x"].get<double>() - player["x"].get<double>()));
    lastYaw = player["yaw"].get<double>();
  }
  EXPECT_GT(widestYaw, 5) << "steering turns the jet ski";
  EXPECT_LE(widestYaw, 30.01);
  EXPECT_GT(farthestFromTarget, 0.3) << "the steering target leads the jet ski";
  EXPECT_LT(std::abs(lastYaw), 1) << "the jet ski straightens out at its target";
}

// A halted lesson names the button it highlights; --sample puts the run in a sample without
// storing it, and the trace says which sample the run is in.
TEST(PlaytestCli, ALessonNamesItsButtonAndATestersSampleIsNotStored) {
  engine::testing::TempFolder folder;
  const std::string script = WriteScript(folder, R"([{"at": 0.3, "tap": "MenuHome/bPlay"}, {"at": 12, "quit": true}])");
  const GameRun lesson = Play(folder, script + " --seed 1 --sample Tutorial", SHIPPED_GAME);
  ASSERT_EQ(lesson.exitCode, 0) << lesson.errors;
  bool halted = false;
  for (const Json& line : lesson.trace) {
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["sample"], "1-Tutorial");
    const bool lessonHalt = line["state"] == "Playing" && line["player"]["stop_move"].get<bool>();
    halted |= lessonHalt;
    EXPECT_EQ(line["lesson_button"], lessonHalt ? Json("Jump") : Json(nullptr));
  }
  EXPECT_TRUE(halted) << "the first level's jump lesson halts the ride";

  const GameRun own = Play(folder, script + " --seed 1", SHIPPED_GAME);
  ASSERT_EQ(own.exitCode, 0) << own.errors;
  ASSERT_FALSE(own.trace.empty());
  EXPECT_EQ(own.trace.back()["sample"], "1-control") << "the player's drawn sample, stored by the first run";
  EXPECT_EQ(own.trace.back()["lesson_button"], nullptr);
}

// The script's steps on top of the bot's play: a pause holds the game clock while the bot
// waits, and the script's quit ends the run.
TEST(PlaytestCli, AScriptPausesAndQuitsARunTheAutopilotPlays) {
  engine::testing::TempFolder folder;
  const std::string script =
      WriteScript(folder, R"([{"at": 3, "pause": true}, {"at": 5, "resume": true}, {"at": 7, "quit": true}])");
  const GameRun run = Play(folder, script + " --autopilot --seed 1", SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back()["reason"], "quit");
  EXPECT_NEAR(run.trace.back()["t"].get<double>(), 7, 0.02);
  double gameTimeAtPause = -1, zAtPause = -1;
  for (const Json& line : run.trace) {
    const double t = line["t"].get<double>();
    if (t < 3.05 || gameTimeAtPause < 0) {
      gameTimeAtPause = line["game_t"].get<double>();
      zAtPause = line["player"]["z"].get<double>();
    }
    if (t > 3.05 && t < 4.95) {
      EXPECT_EQ(line["game_t"].get<double>(), gameTimeAtPause) << t;
      EXPECT_EQ(line["player"]["z"].get<double>(), zAtPause) << t;
    }
  }
  EXPECT_NEAR(run.trace.back()["game_t"].get<double>(), 5, 0.05) << "7 s less the 2 s paused";
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home", "Playing"})) << "the bot played from Home";
}

TEST(PlaytestCli, ABadSampleIsRefusedBeforeTheRun) {
  struct Case {
    const char* arguments;
    const char* line;
  };
  for (const Case& c : {Case{"--sample", "--sample needs a value"},
                        Case{"--sample ''", "--sample needs a sample name"},
                        Case{"--sample Tutorail", "--sample Tutorail: the samples of this game are control, Tutorial, OneLine"}}) {
    engine::testing::TempFolder folder;
    const GameRun run = Play(folder, c.arguments, SHIPPED_GAME);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_TRUE(HasErrorLine(run, c.line)) << c.arguments << ": " << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_TRUE(run.trace.empty()) << c.arguments;
  }
}

// Back while a speed pad's boost is still falling back to 20: the home screen and the next run
// keep nothing of it.
TEST(PlaytestCli, BackDuringASpeedBoostLeavesHomeAndTheNextRunAtTwentyOnTheGameCamera) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, R"([
    {"at": 0.5, "tap": "Home/bPlay"}, {"at": 2.05, "tap": "InGame/bBack"},
    {"at": 2.5, "tap": "Home/bPlay"}, {"at": 3.5, "quit": true}])"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Home", "Playing"}));
  int playing = 0, homeLines = 0, secondRunLines = 0;
  double boosted = 0;
  for (const Json& line : run.trace) {
    const std::string state = line["state"];
    if (line.value("event", "") == "state" && state == "Playing") ++playing;
    const double speed = line["player"]["speed"].get<double>();
    if (playing == 1) boosted = std::max(boosted, speed);
    if (playing == 1 && state == "Home") {
      ++homeLines;
      EXPECT_EQ(speed, 20) << line.dump();
      EXPECT_EQ(line["camera"], "CMGame") << line.dump();
    }
    if (playing == 2 && line["player"]["z"].get<double>() < 25) {
      ++secondRunLines;
      EXPECT_EQ(speed, 20) << line.dump();
    }
  }
  EXPECT_GT(boosted, 50) << "Back came during the boost";
  EXPECT_GT(homeLines, 2);
  EXPECT_GT(secondRunLines, 5);
}

// The ramps, touch-downs and speed pads of ten levels of the shipped game, as the haptics feel
// them (the sound of each moment plays in the same call): one event, one cue, never a second
// one a moment later.
TEST(PlaytestCli, EachRampTouchDownAndBoostOfTheShippedGameIsFeltOnce) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, "--autopilot --runs 10 --seed 1", SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::map<std::string, std::vector<double>> felt;
  std::ifstream journal(folder / "data" / "sdk-journal.jsonl");
  for (std::string text; std::getline(journal, text);) {
    const Json line = Json::parse(text);
    if (line["sdk"] == "haptics" && line["operation"] == "Play") felt[line["arguments"]["type"]].push_back(line["time"]);
  }
  struct Moment {
    const char* haptic;
    const char* what;
    size_t atLeast;
  };
  for (const Moment& m : {Moment{"LightImpact", "ramp", 8}, Moment{"MediumImpact", "touch-down", 8},
                          Moment{"SoftImpact", "boost", 4}}) {
    const std::vector<double>& times = felt[m.haptic];
    EXPECT_GE(times.size(), m.atLeast) << m.what;
    for (size_t i = 1; i < times.size(); ++i)
      EXPECT_GT(times[i] - times[i - 1], 0.5) << m.what << " felt twice at " << times[i - 1] << " s";
  }
  // A touch-down comes down from a take-off: none at the start of a run after a won finale.
  const std::vector<double>& rampTimes = felt["LightImpact"];
  for (double touchDown : felt["MediumImpact"]) {
    const auto after = std::ranges::lower_bound(rampTimes, touchDown);
    EXPECT_TRUE(after != rampTimes.begin() && touchDown - *std::prev(after) < 3) << "touch-down at " << touchDown;
  }
}

TEST(PlaytestCli, TheSameSeedAndScriptGiveTheSameTrace) {
  engine::testing::TempFolder folder;
  const std::string script = WriteScript(folder, PLAY_BACK_PLAY);
  const GameRun a = Play(folder, script + " --seed 11");
  const GameRun b = Play(folder, script + " --seed 11");
  ASSERT_EQ(a.exitCode, 0) << a.errors;
  // Two missing traces would compare equal.
  ASSERT_FALSE(a.traceText.empty());
  EXPECT_EQ(a.traceText, b.traceText);
}

// What the trace says was typed into the open prompt at `t` (null: no prompt open).
Json PromptAt(const GameRun& run, double t) {
  Json prompt;
  for (const Json& line : run.trace)
    if (line["t"].get<double>() <= t + 1e-6) prompt = line["prompt"];
  return prompt;
}

std::string LogOf(const engine::testing::TempFolder& folder) {
  std::ifstream file(folder / "data" / Orvane::GameProduct().logFileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A script opens the game's text prompt and types into it as a keyboard would: UTF-8 text,
// Backspace, then Return confirms (Escape cancels); one line says how each prompt closed.
TEST(PlaytestCli, AScriptsPromptTakesTypedTextAndSaysHowItClosed) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, R"([
    {"at": 0.3, "prompt": "Your name"}, {"at": 0.6, "type": "h\u00e9llx"}, {"at": 0.9, "key": "Backspace"},
    {"at": 1.2, "type": "o"}, {"at": 1.5, "key": "Return"},
    {"at": 1.8, "prompt": "Again"}, {"at": 2.1, "type": "no"}, {"at": 2.4, "key": "Escape"}, {"at": 2.7, "quit": true}
  ])"), SHIPPED_GAME);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(PromptAt(run, 0.2).is_null());
  EXPECT_EQ(PromptAt(run, 0.5), "");
  EXPECT_EQ(PromptAt(run, 0.8), "h\u00e9llx");
  EXPECT_EQ(PromptAt(run, 1.1), "h\u00e9ll");
  EXPECT_EQ(PromptAt(run, 1.4), "h\u00e9llo");
  EXPECT_TRUE(PromptAt(run, 1.7).is_null());
  EXPECT_EQ(PromptAt(run, 2.3), "no");
  EXPECT_TRUE(PromptAt(run, 2.6).is_null());
  const std::string log = LogOf(folder);
  EXPECT_NE(log.find("script: prompt Done: \"h\u00e9llo\""), std::string::npos) << log;
  EXPECT_NE(log.find("script: prompt Canceled: \"\""), std::string::npos) << log;
}

TEST(PlaytestCli, APromptInAGameWithoutAKeyboardStopsTheRunWithOneLine) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, R"([{"at": 0.2, "prompt": "Name"}, {"at": 3, "quit": true}])"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(HasErrorLine(run, "the scene has no keyboard")) << run.errors;
}

// These scripts are well formed and fail only when the tap is carried out, hence exit code 1 and a
// trace that ends near 0.2 s, long before the quit at 3 s.
TEST(PlaytestCli, ATapThatNamesNoButtonOrSeveralStopsTheRunWithOneLine) {
  struct Case {
    const char* path;
    const char* message;
  };
  for (const Case& c : {Case{"Home/bNowhere", "no button has this path"},
                        Case{"bBack", "2 buttons have this path"},
                        Case{"Play", "no button has this path"},  // a tail is made of whole names
                        Case{"Win/bNext", "is not on screen"}}) {
    engine::testing::TempFolder folder;
    const GameRun run = Play(folder, WriteScript(folder, std::string(R"([{"at": 0.2, "tap": ")") + c.path +
                                                         R"("}, {"at": 3, "quit": true}])"));
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_TRUE(HasErrorLine(run, c.message)) << c.path << ": " << run.errors;
    ASSERT_FALSE(run.trace.empty()) << c.path;
    EXPECT_EQ(run.trace.back()["reason"], "script error") << c.path;
    EXPECT_LT(run.trace.back()["t"].get<double>(), 0.3) << c.path;
  }
}

TEST(PlaytestCli, ABadScriptIsRefusedBeforeTheRun) {
  for (const char* script : {R"({"at": 1})", R"([{"tap": "bPlay"}])", R"([{"at": 1, "key": "F13"}])",
                             R"([{"at": 1, "drag": {"from": [0, 0]}}])", R"([{"at": 1, "jump": true}])",
                             R"([{"at": 1, "type": 5}])", "not json"}) {
    engine::testing::TempFolder folder;
    const GameRun run = Play(folder, WriteScript(folder, script));
    EXPECT_EQ(run.exitCode, 2) << script;
    EXPECT_TRUE(HasErrorLine(run, "script")) << script << ": " << run.errors;
    EXPECT_TRUE(run.trace.empty()) << script;
  }
}

TEST(PlaytestCli, TheAutopilotWithNoGameToPlayFailsWithOneLine) {
  engine::testing::TempFolder folder;
  // A scene that loads, without the game in it.
  std::filesystem::create_directory(folder / "Scenes");
  std::ofstream(folder / "Scenes" / "Game.json") << R"([{"name": "Empty"}])";
  const engine::testing::ProgramRun run = engine::testing::RunSplashRider(
      "--headless --autopilot --assets '" + folder.path().string() + "' --data-dir '" + (folder / "data").string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("splash-rider: --autopilot: the scene holds no game to play"), std::string::npos) << run.errors;
}

TEST(PlaytestCli, TheAutopilotPlaysItsRunsThroughTheWinScreen) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, "--autopilot --runs 2 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Two rounds of Home, Playing and Win, then Home once more: the program ends after the second
  // win screen has been left, not when it appears.
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Win", "Home", "Playing", "Win", "Home"}));
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back()["reason"], "runs played");
  EXPECT_EQ(run.trace.back()["level"], 3);
}


// --- the finale ---------------------------------------------------------------------------------
// On the fixture's track the final ramp ends at about 8.2 s and the rider lands on the deck chair
// (z 205) at about 10.2 s; the fixture's minigame panel has no gauge, so the landing fails.

const char* PLAY_TO_THE_CHAIR = R"([{"at": 0.5, "tap": "Home/bPlay"}])";

// After a failed landing the push carries the rider a few units on, into the water beside the
// chair, and there it stays through the win screen.
TEST(PlaytestCli, AfterAFailedLandingTheRiderRestsBesideTheChairThroughTheWinScreen) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, PLAY_TO_THE_CHAIR) + " --seconds 18 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(States(run), (std::vector<std::string>{"Home", "Playing", "Win"}));
  double winAt = -1;
  for (const Json& line : run.trace)
    if (line.value("event", "") == "state" && line["state"] == "Win") winAt = line["t"].get<double>();
  const Json* rest = nullptr;
  for (const Json& line : run.trace) {
    const double t = line["t"].get<double>();
    if (t < winAt + 1) continue;
    if (!rest) rest = &line;
    const Json& at = (*rest)["player"];
    const Json& now = line["player"];
    EXPECT_NEAR(now["z"].get<double>(), at["z"].get<double>(), 0.05) << "t " << t;
    EXPECT_NEAR(now["y"].get<double>(), at["y"].get<double>(), 0.05) << "t " << t;
  }
  ASSERT_NE(rest, nullptr);
  EXPECT_NEAR((*rest)["player"]["z"].get<double>(), 205, 10) << "by the chair";
  EXPECT_GT((*rest)["player"]["y"].get<double>(), -1.5) << "on the water, not under it";
}

// From the final ramp on, the run cannot be abandoned: Back is gone (a tap on it is refused by
// the script as a tap on nothing on screen).
TEST(PlaytestCli, BackIsNotOnScreenDuringTheFinalJump) {
  engine::testing::TempFolder folder;
  const GameRun run = Play(folder, WriteScript(folder, R"([{"at": 0.5, "tap": "Home/bPlay"},
                                                         {"at": 9.0, "tap": "InGame/bBack"}])"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(HasErrorLine(run, "InGame/bBack is not on screen")) << run.errors;
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home", "Playing"}));
  ASSERT_FALSE(run.trace.empty());
  EXPECT_TRUE(run.trace.back()["player"]["stop_move"].get<bool>()) << "in the final jump";
}

// A level template that does not build: Play says so in one line and starts nothing; the home
// screen stays up and answers the next tap the same way.
TEST(PlaytestCli, PlayWithALevelThatCannotBeBuiltStaysHomeWithOneLinePerTap) {
  engine::testing::TempFolder folder;
  const std::filesystem::path assets = test::AssemblePlaytestFixture(folder / "assets");
  std::ofstream(assets / "Maps" / "Map0.json") << R"({"name": "Map0", "children": [)";
  const GameRun run = Play(folder,
                           WriteScript(folder, R"([{"at": 0.5, "tap": "Home/bPlay"}, {"at": 1.5, "tap": "Home/bPlay"},
                                                   {"at": 3, "quit": true}])"),
                           assets.string());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(States(run), (std::vector<std::string>{"Home"}));
  size_t lines = 0;
  for (size_t at = run.errors.find("there is nothing to play"); at != std::string::npos;
       at = run.errors.find("there is nothing to play", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << run.errors;
  for (const Json& line : run.trace)
    if (line["t"].get<double>() >= 0.5) {
      EXPECT_EQ(line["menus"], Json::array({"Home"}));
    }
}

}  // namespace

namespace {

// How often the most repeated line of `text` occurs.
int MostRepeatedLineCount(const std::string& text) {
  std::map<std::string, int> counts;
  std::istringstream lines(text);
  int most = 0;
  for (std::string line; std::getline(lines, line);) most = std::max(most, ++counts[line]);
  return most;
}

TEST(PlaytestCli, AReadOnlyDataFolderIsPlayedFromItsSaveAndSaysOnceThatNothingIsKept) {
  SR_SKIP_WITHOUT(sqlite);
  const engine::testing::TempFolder folder;
  engine::testing::SmallFilesystem data(folder / "data", 4 << 20);
  if (!data.mounted()) GTEST_SKIP() << data.whyNot();
  const GameRun saving = Play(folder, "--autopilot --runs 3 --seed 1 --frames 20000", SHIPPED_GAME);
  ASSERT_EQ(saving.exitCode, 0) << saving.errors;
  const Json& lastSaved = saving.trace.back();
  ASSERT_TRUE(data.SetReadOnly(true));

  const GameRun run = Play(folder, "--frames 10 --seed 1", SHIPPED_GAME);

  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.trace.empty());
  EXPECT_GT(run.trace.front()["level"].get<int>(), 1);
  EXPECT_EQ(run.trace.front()["level"], lastSaved["level"]);
  EXPECT_EQ(run.trace.front()["gems"], lastSaved["gems"]);
  EXPECT_NE(run.errors.find("will not be kept"), std::string::npos) << run.errors;
  EXPECT_EQ(MostRepeatedLineCount(run.errors), 1) << run.errors;
}

}  // namespace
