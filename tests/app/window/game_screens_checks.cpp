// The real game in its window, photographed at moments of one autopilot run: the home screen,
// a ride, the flight to the deck chair, the quick-time minigame and the win screen (in the
// flight and the minigame the rider must be well inside the frame). The moments come from the headless trace
// of the same seed, and every screenshot run writes its own trace, which must follow the
// headless one line for line: the window and the headless mode play the same game. Each shot
// is then checked at a few key pixels, placed in the reference units of the screens' layout
// (1248 x 2688, scaled by the screen height).

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Trace = std::vector<Json>;

constexpr const char* kSeed = "1";
constexpr float kReferenceHeight = 2688;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// splash-rider with `args`, its output in `log`; the exit code (128 + signal when killed).
int RunGame(std::vector<std::string> args, const fs::path& log) {
  args.insert(args.begin(), SR_GAME_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
#ifdef SR_KEEP_GL_DRIVER
    // Sanitizer builds: Mesa's driver stays loaded until the leak check (see tests/CMakeLists.txt).
    setenv("LD_PRELOAD", (std::string(SR_SANITIZER_RUNTIME ":") + SR_KEEP_GL_DRIVER).c_str(), 1);
#endif
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Trace ReadTrace(const fs::path& path) {
  Trace lines;
  std::istringstream in(ReadAll(path));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

bool IsState(const Json& line, const char* state) { return line.value("state", "") == state; }
bool IsStateChange(const Json& line, const char* state) {
  return line.value("event", "") == "state" && IsState(line, state);
}

// --- the moments of the run -----------------------------------------------------------------

using FindTime = std::function<std::optional<double>(const Trace&)>;

// The home screen alone (the shop closed) just before the autopilot starts the run.
std::optional<double> LastHomeBeforeTheRun(const Trace& trace) {
  std::optional<double> at;
  for (const Json& line : trace) {
    if (IsState(line, "Playing")) return at;
    if (IsState(line, "Home") && line["menus"] == Json::array({"MenuHome"})) at = line["game_t"].get<double>();
  }
  return std::nullopt;
}

// Riding in the normal camera, well into the run.
std::optional<double> RidingAfterFiveSeconds(const Trace& trace) {
  for (const Json& line : trace)
    if (IsState(line, "Playing") && line["game_t"].get<double>() >= 5 && line["camera"] == "CMGame" && !line["qte"])
      return line["game_t"].get<double>();
  return std::nullopt;
}

// In the flight to the deck chair, before the minigame opens.
std::optional<double> HalfASecondOffTheFinalRamp(const Trace& trace) {
  for (const Json& line : trace)
    if (IsState(line, "Playing") && line["camera"] == "CMEnding") return line["game_t"].get<double>() + 0.5;
  return std::nullopt;
}

// A third of the way up the gauge: one real second (0.1 s of slowed game time) after the panel
// opened, before the success zone (which starts at 0.4 at the earliest).
std::optional<double> GaugeAThirdUp(const Trace& trace) {
  for (const Json& line : trace)
    if (line["qte"].get<bool>()) return line["game_t"].get<double>() + 0.1;
  return std::nullopt;
}

// The win screen's chain (3.6 s with a skill to make progress on) has ended, and no ad covers
// the screen yet.
std::optional<double> WinScreenComplete(const Trace& trace) {
  constexpr double kChainSeconds = 3.6;
  std::optional<double> at;
  for (const Json& line : trace) {
    if (!at && IsStateChange(line, "Win")) at = line["game_t"].get<double>() + kChainSeconds + 0.01;
    if (at && line["time_scale"].get<double>() == 0) return line["game_t"].get<double>() > *at ? at : std::nullopt;
  }
  return at;
}

// --- the pixels ------------------------------------------------------------------------------

struct Rgb {
  int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Where a layout point is measured from: the screen's centre or the middle of its bottom edge.
enum class From { Centre, Bottom };

struct PixelCheck {
  const char* what;
  From from;
  float x, y;  // reference units from that point
  std::function<bool(Rgb)> ok;
  std::string expected;
  // With a size, some spot of the box (x +- halfWidth, y +- halfHeight) must pass.
  float halfWidth = 0, halfHeight = 0;
};

PixelCheck Near(const char* what, From from, float x, float y, Rgb colour, int tolerance = 40) {
  std::ostringstream text;
  text << colour << " +- " << tolerance;
  return {what, from, x, y,
          [colour, tolerance](Rgb c) {
            return std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
                   std::abs(c.b - colour.b) <= tolerance;
          },
          text.str()};
}

// Somewhere in the box around a layout point (reference units), a spot of `colour`.
PixelCheck Within(const char* what, float x, float y, float halfWidth, float halfHeight, Rgb colour,
                  int tolerance = 45) {
  PixelCheck check = Near(what, From::Centre, x, y, colour, tolerance);
  check.halfWidth = halfWidth;
  check.halfHeight = halfHeight;
  check.expected += " somewhere within +-" + std::to_string(static_cast<int>(halfWidth)) + " x +-" +
                    std::to_string(static_cast<int>(halfHeight));
  return check;
}

PixelCheck Water(const char* what, float x, float y) {
  return {what, From::Centre, x, y, [](Rgb c) { return c.b > 180 && c.b > c.r + 80 && c.g > c.r + 40; },
          "sea blue (a strong blue, green and blue well over red)"};
}

class Picture {
 public:
  explicit Picture(const fs::path& png) { pixels_ = stbi_load(png.c_str(), &width_, &height_, &channels_, 3); }
  ~Picture() { stbi_image_free(pixels_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  /// The mean colour of the 5 x 5 pixels around a layout point.
  Rgb At(From from, float x, float y) const {
    const float pixelsPerUnit = static_cast<float>(height_) / kReferenceHeight;
    const float up = (from == From::Centre ? kReferenceHeight / 2 : 0) + y;
    const int cx = static_cast<int>(std::lround(width_ / 2.0f + x * pixelsPerUnit));
    const int cy = static_cast<int>(std::lround(height_ - up * pixelsPerUnit));  // rows from the top
    int sum[3] = {0, 0, 0}, n = 0;
    for (int py = std::max(cy - 2, 0); py <= std::min(cy + 2, height_ - 1); ++py)
      for (int px = std::max(cx - 2, 0); px <= std::min(cx + 2, width_ - 1); ++px, ++n)
        for (int k = 0; k < 3; ++k) sum[k] += pixels_[(static_cast<size_t>(py) * width_ + px) * 3 + k];
    return n ? Rgb{sum[0] / n, sum[1] / n, sum[2] / n} : Rgb{};
  }
  /// The check's spot, or for a box the first spot in it (every 10 units) that passes, else
  /// its centre.
  Rgb Find(const PixelCheck& check) const {
    for (float dy = -check.halfHeight; dy <= check.halfHeight; dy += 10)
      for (float dx = -check.halfWidth; dx <= check.halfWidth; dx += 10)
        if (const Rgb c = At(check.from, check.x + dx, check.y + dy); check.ok(c)) return c;
    return At(check.from, check.x, check.y);
  }

 private:
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0, channels_ = 0;
};

// --- the shots -------------------------------------------------------------------------------

struct Shot {
  const char* name;
  FindTime when;
  std::vector<PixelCheck> checks;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

const Rgb kButtonGreen{75, 231, 125};
const Rgb kRiderBack{235, 135, 20};  // the rider's shirt, seen from behind
const Rgb kWhitePanel{255, 255, 255};  // and the white of the icons

// Positions follow tools/make_screens.py.
const std::vector<Shot>& Shots() {
  static const std::vector<Shot> shots = {
      {"home", LastHomeBeforeTheRun,
       {Near("play button, left of its word", From::Bottom, -270, 667, kButtonGreen),
        Near("play button, right of its word", From::Bottom, 270, 667, kButtonGreen)}},
      {"ride", RidingAfterFiveSeconds,
       {Near("sky above the level number", From::Centre, 0, 900, {166, 213, 251}),
        Near("sky at the left", From::Centre, -400, 1000, {155, 206, 251}),
        Water("water at the right", 450, -300), Water("water low at the right", 300, -700),
        Water("water by the right bank", 450, 200),
        Near("jump button's arrow", From::Bottom, -420, 440, kWhitePanel, 25),
        Near("jump button beside its arrow (an icon, not a blank square)", From::Bottom, -365, 480,
             {101, 195, 255})}},
      {"flight", HalfASecondOffTheFinalRamp,
       {Within("the rider's orange back, well inside the frame", 0, 0, 300, 300, kRiderBack)}},
      {"minigame", GaugeAThirdUp,
       {Within("the rider's orange back above the panel, well inside the frame", 0, 0, 300, 300, kRiderBack),
        Near("gauge filled at its left", From::Centre, -400, -520, {255, 183, 44}),
        Near("gauge empty ahead of the fill and the zone", From::Centre, -130, -520, {70, 80, 110}, 30),
        Near("tap button red outside the zone", From::Centre, -100, -820, {244, 49, 49}),
        // The translucent backdrop over whatever the finale shows behind it: water or shore.
        Near("panel backdrop", From::Centre, -450, -640, {45, 78, 105}, 30)}},
      {"win", WinScreenComplete,
       {Near("progress panel, risen to its place above the rider", From::Centre, 240, 781, kWhitePanel, 25),
        Near("progress bar filled from its left end", From::Centre, -144, 717, {86, 223, 126}),
        Near("progress bar still empty at its right", From::Centre, 200, 717, {215, 217, 221}, 30),
        Near("result panel below the rider", From::Centre, 350, -746, kWhitePanel, 25),
        Near("next button", From::Bottom, 240, 400, kButtonGreen)}},
  };
  return shots;
}

class GameScreens : public ::testing::TestWithParam<Shot> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new engine::testing::TempFolder;
    const fs::path data = folder_->path() / "headless-data";
    fs::create_directories(data);
    headlessExit_ = RunGame({"--headless", "--autopilot", "--seed", kSeed, "--data-dir", data.string(), "--trace",
                             (folder_->path() / "headless.jsonl").string()},
                            folder_->path() / "headless.log");
    headless_ = ReadTrace(folder_->path() / "headless.jsonl");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static engine::testing::TempFolder* folder_;
  static int headlessExit_;
  static Trace headless_;
};

engine::testing::TempFolder* GameScreens::folder_ = nullptr;
int GameScreens::headlessExit_ = -1;
Trace GameScreens::headless_;

TEST_P(GameScreens, TheScreenshotFollowsTheHeadlessRunAndShowsItsKeyPixels) {
  const Shot& shot = GetParam();
  ASSERT_EQ(headlessExit_, 0) << ReadAll(folder_->path() / "headless.log");
  const std::optional<double> at = shot.when(headless_);
  ASSERT_TRUE(at) << "the headless run of seed " << kSeed << " never reaches the " << shot.name << " shot";

  const fs::path data = folder_->path() / (std::string(shot.name) + "-data");
  const fs::path png = folder_->path() / (std::string(shot.name) + ".png");
  const fs::path trace = folder_->path() / (std::string(shot.name) + ".jsonl");
  const fs::path log = folder_->path() / (std::string(shot.name) + ".log");
  fs::create_directories(data);
  std::ostringstream atText;
  atText.precision(17);
  atText << *at;
  ASSERT_EQ(RunGame({"--autopilot", "--seed", kSeed, "--data-dir", data.string(), "--trace", trace.string(),
                     "--screenshot", png.string(), "--at", atText.str()},
                    log),
            0)
      << ReadAll(log);

  // The same game timeline: every line of the window's trace but its closing one is the
  // headless line at the same moment (the frame counter aside: the window's run draws an
  // extra frame of length 0 before its first tick).
  const Trace window = ReadTrace(trace);
  ASSERT_GE(window.size(), 2u);
  ASSERT_LE(window.size() - 1, headless_.size());
  for (size_t i = 0; i + 1 < window.size(); ++i) {
    Json a = window[i], b = headless_[i];
    a.erase("frame");
    b.erase("frame");
    ASSERT_EQ(a, b) << "line " << i + 1 << " of the traces";
  }
  EXPECT_NEAR(window.back()["game_t"].get<double>(), *at, 1e-6) << "the shot's moment";

  const Picture picture(png);
  ASSERT_TRUE(picture.loaded()) << png;
  for (const PixelCheck& check : shot.checks) {
    const Rgb seen = picture.Find(check);
    EXPECT_TRUE(check.ok(seen)) << shot.name << " at game time " << *at << ": " << check.what << " is " << seen
                                << ", expected " << check.expected;
  }
  if (::testing::Test::HasFailure()) {
    // Kept for a look at what went wrong.
    const fs::path kept = fs::temp_directory_path() / ("sr-screen-" + std::string(shot.name) + ".png");
    fs::copy_file(png, kept, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "the shot is kept in " << kept;
  }
}

INSTANTIATE_TEST_SUITE_P(AutopilotRun, GameScreens, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
