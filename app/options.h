#pragma once
// The command line of splash-rider.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<double> seconds;       // stop after this much real time
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<std::uint64_t> seed;
  std::string dataDir;                 // empty: the XDG data folder
  std::string screenshot;              // write the frame at `at` seconds of game time here, then exit
  std::optional<double> at;            // game-clock seconds of the screenshot (default 0)
  bool vsync = true;
  std::string fontDir = "/usr/share/fonts/truetype/dejavu";  // where DejaVuSans(-Bold).ttf live
  std::string configFile;              // JSON laid over the services' configuration; empty: none
  std::string assetsDir;               // resource root of the game; empty: the built-in one
  std::string scriptFile;              // play-test script to replay; empty: none
  std::string traceFile;               // where the JSON-lines trace goes; empty: none
  bool autopilot = false;              // the bot plays
  int runs = 1;                        // runs the autopilot plays before the program ends

  // A play-tester's options.
  std::string sample;                  // the AB sample forced for this run; empty: the player's own
  struct ShotTime {
    double seconds = 0;                // game-clock time of the shot
    std::string text;                  // as written on the command line: names the file
  };
  std::vector<ShotTime> screenshotTimes;  // --screenshot-at, ascending
  std::string screenshotDir;           // where the shots of --screenshot-at go
};

/// Parses argv. On a bad option fills `error` with one line and returns nullopt.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The text of --help.
std::string UsageText();
/// The file of a --screenshot-at shot: DIR/shot-S.png with S as written.
std::string ScreenshotFileIn(const std::string& dir, const Options::ShotTime& shot);
/// Makes --screenshot-dir (when given); false with one line in `error` when it cannot.
bool PrepareScreenshotDir(const Options& options, std::string& error);

}  // namespace app
