#include "app/options.h"

#include <charconv>

#include "app/option_checks.h"
#include "engine/core/decimal_text.h"

namespace app {
namespace {

template <class Integer>
bool ParseNumber(const std::string& text, Integer& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseNumber(const std::string& text, double& out) {
  return !text.empty() && engine::ReadDecimal(text, out) == text.size();
}

std::string SecondsLimitText() { return std::to_string(static_cast<long long>(kMaxOptionSeconds)); }

}  // namespace

std::string UsageText() {
  return "usage: splash-rider [options]\n"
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
         "  --trace FILE         write JSON lines of the game's state every 0.1 s and at each change\n"
         "  --autopilot          a bot plays: taps play, steers, does tricks, the minigame, next\n"
         "  --runs N             runs the autopilot plays before the program ends (default 1)\n"
         "  --help               this text\n"
         "  --version            the game's version\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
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
      if (!ParseNumber(v, o.runs) || o.runs < 1) {
        error = "--runs takes a whole number >= 1, not '" + v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  if (o.autopilot && !o.scriptFile.empty()) {
    error = "--autopilot and --script both give input; choose one";
    return std::nullopt;
  }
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
