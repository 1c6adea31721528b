/*
 * Turns the argument list into an Options value and builds the help text. ParseOptions walks the
 * arguments once: an if chain handles most names, and the kPlayTestOptions table handles the rest
 * through reader functions. Rules that involve several options are checked after the walk, so the
 * order on the command line does not matter to them. Parsing itself creates no files;
 * PrepareScreenshotDir makes its folder in a separate call.
 */
#include "app/options.h"

#include "playtest/trace_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/option_checks.h"
#include "engine/core/decimal_text.h"

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits Integer. "12x" stops from_chars before
// `end`, an empty text gives an error code, and so does a value out of range. No leading space or
// plus sign is accepted.
template <class Integer>
bool ParseNumber(const std::string& text, Integer& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Being a non-template, this overload is chosen for double. An empty text has length 0, which a
// count of 0 would match, so it is refused separately.
bool ParseNumber(const std::string& text, double& out) {
  return !text.empty() && engine::ReadDecimal(text, out) == text.size();
}

// --- a play-tester's options, one table ------------------------------------------------------

bool ReadSample(const std::string& value, Options& o, std::string& error) {
  // The comma operator sets `error` and then yields false as the return value; the other readers
  // and CheckPlayTestCombinations use the same form.
  if (value.empty()) return error = "--sample needs a sample name (control, or one of the configuration's)", false;
  o.sample = value;
  return true;
}

// Clears the list first, so a repeated option replaces the earlier times instead of adding to
// them. For "1,2.5" the first comma is at 1 and `start` moves to 2; the next search finds none, so
// `comma` becomes the size, 5, and `start` 6 ends the loop. The `<=` in the loop condition lets an
// empty value or a trailing comma produce an empty piece, which ParseNumber refuses.
bool ReadScreenshotTimes(const std::string& value, Options& o, std::string& error) {
  o.screenshotTimes.clear();
  for (size_t start = 0; start <= value.size();) {
    const size_t comma = std::min(value.find(',', start), value.size());
    const std::string text = value.substr(start, comma - start);
    double s = 0;
    if (!ParseNumber(text, s) || !std::isfinite(s) || s < 0)
      return error = "--screenshot-at takes seconds >= 0 separated by commas, not '" + value + "'", false;
    // Times are compared as numbers, not as text, so "1,1.0" counts as a duplicate although the
    // two would name different files.
    for (const Options::ShotTime& shot : o.screenshotTimes)
      if (shot.seconds == s) return error = "--screenshot-at names " + text + " s twice", false;
    o.screenshotTimes.push_back({s, text});
    start = comma + 1;
  }
  // The times may be written in any order: "3,1" is stored as 1, 3. Each text moves with its
  // number, so file names still match their shots.
  std::sort(o.screenshotTimes.begin(), o.screenshotTimes.end(),
            [](const Options::ShotTime& a, const Options::ShotTime& b) { return a.seconds < b.seconds; });
  return true;
}

bool ReadScreenshotDir(const std::string& value, Options& o, std::string& error) {
  if (value.empty()) return error = "--screenshot-dir needs a folder", false;
  o.screenshotDir = value;
  return true;
}

// One row of the table: the option's name and the function that stores its value. A reader that
// returns false must have filled `error`, because ParseOptions passes it on as it is. ParseOptions
// takes a value for each row, so a bare flag does not fit here.
struct PlayTestOption {
  const char* name;
  bool (*read)(const std::string& value, Options& o, std::string& error);
};

constexpr PlayTestOption kPlayTestOptions[] = {
    {"--sample", ReadSample},
    {"--screenshot-at", ReadScreenshotTimes},
    {"--screenshot-dir", ReadScreenshotDir},
};

// Returns nullptr for a name not in the table, which sends ParseOptions on to its unknown-option
// error.
const PlayTestOption* FindPlayTestOption(const std::string& name) {
  for (const PlayTestOption& option : kPlayTestOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// How the play-tester's options combine with the others; false with one line in `error`.
bool CheckPlayTestCombinations(const Options& o, std::string& error) {
  const bool shots = !o.screenshotTimes.empty();
  // Comparing the two booleans catches both halves of the mistake: times without a folder and a
  // folder without times.
  if (shots != !o.screenshotDir.empty())
    return error = "--screenshot-at S1,S2,... and --screenshot-dir DIR go together", false;
  if (shots && !o.screenshot.empty()) return error = "--screenshot and --screenshot-at both take shots; choose one", false;
  if (shots && o.headless) return error = "--screenshot-at needs the window; drop --headless", false;
  return true;
}

// The cast drops the decimals that std::to_string prints for a double, giving "10000000".
std::string SecondsLimitText() { return std::to_string(static_cast<long long>(kMaxOptionSeconds)); }

}  // namespace

std::string ScreenshotFileIn(const std::string& dir, const Options::ShotTime& shot) {
  return (std::filesystem::path(dir) / ("shot-" + shot.text + ".png")).string();
}

bool PrepareScreenshotDir(const Options& options, std::string& error) {
  if (options.screenshotDir.empty()) return true;
  std::error_code failure;
  std::filesystem::create_directories(options.screenshotDir, failure);
  // The result of create_directories is no use here, as it is false for a folder that already
  // exists. The error code and a look at the path decide instead.
  if (!failure && std::filesystem::is_directory(options.screenshotDir)) return true;
  error = "--screenshot-dir: cannot make the folder " + options.screenshotDir +
          (failure ? " (" + failure.message() + ")" : std::string(" (a file has that name)"));
  return false;
}

// The trace's field names, as the help's indented lines.
std::string TraceFieldLines() {
  constexpr size_t kIndent = 23, kWidth = 96;
  std::string lines, line = std::string(kIndent, ' ') + "fields:";
  for (const playtest::TraceField& field : playtest::TraceFields()) {
    // Counts the space before the name and the comma after it. On a line of 90 characters a name
    // of 4 just fits (96), and one of 5 starts a new line.
    if (line.size() + 1 + std::strlen(field.name) + 1 > kWidth) {
      lines += line + "\n";
      line = std::string(kIndent, ' ');
    } else {
      line += ' ';
    }
    line += std::string(field.name) + ",";
  }
  // Drops the comma that follows the last name.
  line.pop_back();
  return lines + line + "\n";
}

// The field list is generated from the trace's own table, so the help follows any change to it.
// The std::string around the first literal is what lets `+` join the pieces.
std::string UsageText() {
  return std::string("usage: splash-rider [options]\n"
         "  --headless           run without a window or audio device\n"
         "  --seconds S          stop after S seconds of real time\n"
         "  --frames N           stop after N frames\n"
         "  --seed N             seed of the random source (replays a run exactly)\n"
         "  --data-dir DIR       where saves and logs live (default: the XDG data folder)\n"
         "  --screenshot FILE    write the frame shown at --at seconds of game time to FILE (PNG), exit\n"
         "  --at S               game-clock time of the screenshot (default 0)\n"
         "  --no-vsync           do not wait for the display; frames are capped at 60 per second\n"
         "  --font-dir DIR       folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
         "  --config FILE        JSON object laid over the services' configuration for this run\n"
         "                       (member \"sdk\": over the SDK stand-ins' settings)\n"
         "  --assets DIR         resource root holding Scenes/Game (default: the game's assets)\n"
         "  --script FILE        replay a JSON array of timed input steps\n"
         "  --trace FILE         write JSON lines of the game's state every 0.1 s and at each change\n") +
         TraceFieldLines() +
         "  --autopilot          a bot plays: taps play, steers, does tricks, the minigame, next\n"
         "                       (with --script too: the script's steps on top of the bot's play)\n"
         "  --runs N             runs the autopilot plays before the program ends (default 1)\n"
         "  --sample NAME        play this run in the AB sample NAME (control, Tutorial, ...), in any\n"
         "                       build; the player's stored sample is kept\n"
         "  --screenshot-at S1,S2,...  write the frames shown at these game-clock seconds, then exit\n"
         "  --screenshot-dir DIR       ... into DIR as shot-S.png (S as written); DIR is made\n"
         "                       (screenshots need no display: without one SDL's offscreen driver draws)\n"
         "  --help               this text\n"
         "  --version            the game's version\n";
}

// --help and --version only set flags and parsing goes on, so a bad option after them is still an
// error. An option given twice keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances `i` past the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--seed --headless" tries "--headless" as the seed and fails.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || !IsUsableSeconds(s)) {
        error = "--seconds takes a number of seconds from 0 to " + SecondsLimitText() + ", not '" + v + "'";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames takes a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      // No range test is needed: from_chars accepts no minus sign for an unsigned type, so "-1"
      // already fails.
      if (!ParseNumber(v, n)) {
        error = "--seed takes a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--at") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, s) || !IsUsableSeconds(s)) {
        error = "--at takes a number of seconds from 0 to " + SecondsLimitText() + ", not '" + v + "'";
        return std::nullopt;
      }
      o.at = s;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
      // An empty name has to be refused here, since in Options an empty `screenshot` means that
      // none was asked for.
      if (o.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--font-dir") {
      if (!value(o.fontDir)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--config") {
      if (!value(o.configFile)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(o.traceFile)) return std::nullopt;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--runs") {
      if (!value(v)) return std::nullopt;
      // Parses straight into `o.runs`; a refused value does no harm because the whole Options is
      // dropped on failure.
      if (!ParseNumber(v, o.runs) || o.runs < 1) {
        error = "--runs takes a whole number >= 1, not '" + v + "'";
        return std::nullopt;
      }
    } else if (const PlayTestOption* option = FindPlayTestOption(a)) {
      // value() must run first, as it fills `v` for the reader.
      if (!value(v) || !option->read(v, o, error)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  if (!CheckPlayTestCombinations(o, error)) return std::nullopt;
  // `at` is optional, so an explicit "--at 0" is told apart from no --at at all.
  if (o.at && o.screenshot.empty()) {
    error = "--at only makes sense with --screenshot FILE";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.headless) {
    error = "--screenshot needs the window; drop --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
