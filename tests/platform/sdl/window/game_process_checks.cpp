// The game executable with its window, as a user starts and stops it: signals quit cleanly,
// a missing display is one line and exit code 2, a screenshot is written and the game exits.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

// This process's environment without `drop`. In sanitizer builds the game also preloads
// Mesa's driver (see sanitizer_driver_keep.cpp).
std::vector<std::string> Environment(const std::vector<std::string>& drop) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool dropped = false;
    for (const std::string& name : drop) dropped |= entry.starts_with(name + "=");
    if (!dropped) env.emplace_back(entry);
  }
#ifdef SR_KEEP_GL_DRIVER
  env.push_back(std::string("LD_PRELOAD=") + SR_SANITIZER_RUNTIME + ":" + SR_KEEP_GL_DRIVER);
#endif
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// splash-rider in a child process, its stderr read through a pipe.
class Game {
 public:
  Game(std::vector<std::string> args, std::vector<std::string> env) {
    args.insert(args.begin(), SR_GAME_EXECUTABLE);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      // A shell may start tests with SIGINT ignored, and that would be inherited.
      std::signal(SIGINT, SIG_DFL);
      std::signal(SIGTERM, SIG_DFL);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(fds[1]);
    errors_ = fds[0];
  }
  ~Game() {
    if (pid_ > 0 && !finished_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0) close(errors_);
  }

  /// Reads stderr until it holds `fragment`; false when the output ends first.
  bool WaitFor(std::string_view fragment) {
    while (text_.find(fragment) == std::string::npos)
      if (!ReadSome()) return false;
    return true;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  /// Reads the rest of stderr and waits for the exit: the exit code, or 128 + the signal.
  int Finish() {
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& stderrText() const { return text_; }

 private:
  bool ReadSome() {
    char buffer[4096];
    ssize_t n = read(errors_, buffer, sizeof buffer);
    if (n <= 0) return false;
    text_.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int errors_ = -1;
  bool finished_ = false;
  std::string text_;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountLines(const std::string& text, std::string_view fragment) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(fragment) != std::string::npos;
  return n;
}

TEST(GameProcess, SigintAndSigtermRunTheQuitHooksAndExitZero) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    engine::testing::TempFolder data;
    Game game({"--data-dir", data.path().string()}, Environment({}));
    ASSERT_TRUE(game.WaitFor("window: ")) << game.stderrText();
    game.Signal(signal);
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
    // Logged after the engine's quit hooks ran, into the log file of the data folder.
    EXPECT_EQ(CountLines(ReadAll(data / "splash-rider.log"), "quit (exit code 0)"), 1);
  }
}

TEST(GameProcess, WithoutADisplayOneLineSaysHowToRunHeadlessAndTheExitCodeIsTwo) {
  engine::testing::TempFolder data;
  Game game({"--data-dir", data.path().string()}, Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  EXPECT_EQ(game.Finish(), 2);
  const std::string& text = game.stderrText();
  EXPECT_EQ(CountLines(text, "--headless"), 1) << text;
  EXPECT_EQ(CountLines(text, "no display"), 1) << text;
  EXPECT_EQ(CountLines(text, "[error]") + CountLines(text, "[warning]"), 1) << text;
}

TEST(GameProcess, BadWindowOptionsAreOneLineAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"--at", "1"}, "--at only makes sense with --screenshot"},
      {{"--screenshot", "shot.png", "--at", "-1"}, "--at takes a number of seconds from 0 to"},
      {{"--screenshot", "shot.png", "--at", "soon"}, "--at takes a number of seconds from 0 to"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs the window"},
      {{"--font-dir"}, "--font-dir needs a value"},
      {{"--screenshot-at", "1,2"}, "--screenshot-at S1,S2,... and --screenshot-dir DIR go together"},
      {{"--screenshot-dir", "shots"}, "--screenshot-at S1,S2,... and --screenshot-dir DIR go together"},
      {{"--screenshot-at", "1,,2", "--screenshot-dir", "shots"}, "--screenshot-at takes seconds >= 0"},
      {{"--screenshot-at", "1,-2", "--screenshot-dir", "shots"}, "--screenshot-at takes seconds >= 0"},
      {{"--screenshot-at", "2,1,2", "--screenshot-dir", "shots"}, "--screenshot-at names 2 s twice"},
      {{"--screenshot-at", "1", "--screenshot-dir", "shots", "--screenshot", "a.png"}, "choose one"},
      {{"--headless", "--screenshot-at", "1", "--screenshot-dir", "shots"}, "--screenshot-at needs the window"},
      {{"--screenshot-at", "1", "--screenshot-dir", "/dev/null/shots"}, "--screenshot-dir: cannot make the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Game game(c.args, Environment({}));
    EXPECT_EQ(game.Finish(), 2);
    EXPECT_EQ(CountLines(game.stderrText(), c.line), 1) << game.stderrText();
    EXPECT_EQ(std::count(game.stderrText().begin(), game.stderrText().end(), '\n'), 1) << game.stderrText();
  }
}

// Shots of one autopilot run at several moments, with no display at all: SDL's offscreen
// driver draws them, and each shows its own moment.
TEST(GameProcess, SeveralScreenshotsOfOneRunNeedNoDisplay) {
  engine::testing::TempFolder data;
  const std::filesystem::path shots = data / "shots";
  Game game({"--data-dir", data.path().string(), "--autopilot", "--seed", "1", "--screenshot-at", "4,0",
             "--screenshot-dir", shots.string()},
            Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
  ASSERT_EQ(game.Finish(), 0) << game.stderrText();
  EXPECT_EQ(CountLines(game.stderrText(), "window: offscreen"), 1) << game.stderrText();
  std::vector<std::vector<unsigned char>> frames;
  for (const char* file : {"shot-0.png", "shot-4.png"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(CountLines(game.stderrText(), std::string(file) + "' at "), 1) << game.stderrText();
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load((shots / file).c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 585);
    EXPECT_EQ(h, 1263);
    frames.emplace_back(png, png + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(png);
  }
  // The home screen with its green Play button low on the screen, then the ride without it.
  const auto playButtonGreen = [](const std::vector<unsigned char>& rgb) {
    const size_t w = 585, h = 1263;
    size_t green = 0;
    for (size_t y = h * 65 / 100; y < h * 85 / 100; ++y)
      for (size_t x = 0; x < w; ++x) {
        const unsigned char* p = &rgb[(y * w + x) * 3];
        green += p[1] > 170 && p[0] < 150 && p[2] < 150;
      }
    return green;
  };
  EXPECT_GT(playButtonGreen(frames[0]), 585u * 20u) << "the home screen's Play button";
  EXPECT_LT(playButtonGreen(frames[1]), 585u * 2u) << "no Play button in the ride";
}

TEST(GameProcess, ScreenshotWritesTheFrameRightSideUpAndExits) {
  engine::testing::TempFolder data;
  const std::filesystem::path shot = data / "frame.png";
  struct Case {
    std::string file, at;
    int exitCode;
  };
  for (const Case& c : {Case{shot.string(), "1.5", 0}, Case{"/nonexistent-folder/frame.png", "0", 2}}) {
    SCOPED_TRACE(c.file);
    Game game({"--data-dir", data.path().string(), "--screenshot", c.file, "--at", c.at}, Environment({}));
    EXPECT_EQ(game.Finish(), c.exitCode) << game.stderrText();
    EXPECT_EQ(CountLines(game.stderrText(), "' at " + c.at), c.exitCode == 0) << "the game clock when written";
  }
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 585);
  EXPECT_EQ(h, 1263);
  // First row: sky (blue over red). Lower down (above the HUD at the bottom): mostly water,
  // green and blue well over red.
  const unsigned char* top = png;
  EXPECT_GT(top[2], top[0] + 40);
  int water = 0, sampled = 0;
  for (int y = h * 6 / 10; y < h * 3 / 4; y += 4)
    for (int x = 0; x < w; x += 4, ++sampled) {
      const unsigned char* p = png + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      water += p[1] > p[0] + 40 && p[2] > p[0] + 40;
    }
  EXPECT_GT(water, sampled / 2) << water << " of " << sampled;
  stbi_image_free(png);
}

}  // namespace
