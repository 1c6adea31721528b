// The settings panel of the real game in its window: opened from the home screen by a script,
// photographed, and its title's letters found on the panel, brighter than the panel's body.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// The panel's body (#1B2A41) and the title's box on it, in the screens' reference units from
// the screen's centre (Prefabs/Services/SettingsPanel: 900 x 150 at (0, 560)), narrowed to its
// middle 600 so that the close button at its right end stays out.
constexpr float kReferenceHeight = 2688;
constexpr float kTitleX = 0, kTitleY = 560, kTitleWidth = 600, kTitleHeight = 150;

// The game with `args`, its output into `log`; its exit status as waitpid reports it.
int PlayAndPhotograph(std::vector<std::string> args, const std::filesystem::path& log) {
  args.insert(args.begin(), SR_GAME_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
#ifdef SR_KEEP_GL_DRIVER
  // Sanitizer builds: Mesa's driver stays loaded until the leak check (see tests/CMakeLists.txt).
  environment.push_back(std::string("LD_PRELOAD=") + SR_SANITIZER_RUNTIME + ":" + SR_KEEP_GL_DRIVER);
#endif
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

TEST(SettingsPanelWindow, TheTitleStandsOutOnThePanel) {
  engine::testing::TempFolder folder;
  const std::filesystem::path script = folder / "script.json";
  const std::filesystem::path png = folder / "settings.png";
  std::ofstream(script) << R"([{"at": 0.5, "tap": "MenuHome/bSetting"}])";
  ASSERT_EQ(PlayAndPhotograph({"--data-dir", (folder / "data").string(), "--script", script.string(), "--screenshot",
                               png.string(), "--at", "1"},
                              folder / "log"),
            0)
      << folder / "log";

  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<unsigned char, StbFree> pixels(stbi_load(png.c_str(), &width, &height, &channels, 3));
  ASSERT_NE(pixels, nullptr) << png;
  const float perUnit = height / kReferenceHeight;
  const int left = static_cast<int>(width / 2.0f + (kTitleX - kTitleWidth / 2) * perUnit);
  const int right = static_cast<int>(width / 2.0f + (kTitleX + kTitleWidth / 2) * perUnit);
  const int top = static_cast<int>(height / 2.0f - (kTitleY + kTitleHeight / 2) * perUnit);
  const int bottom = static_cast<int>(height / 2.0f - (kTitleY - kTitleHeight / 2) * perUnit);
  int letters = 0, body = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
      const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
      const int sum = p[0] + p[1] + p[2];
      letters += sum > 3 * 160;  // far brighter than the body
      body += std::abs(p[0] - 0x1B) + std::abs(p[1] - 0x2A) + std::abs(p[2] - 0x41) < 30;
    }
  const int area = std::max(1, (right - left) * (bottom - top));
  EXPECT_GT(body, area / 2) << "the panel's body fills the title's box";
  EXPECT_GT(letters, area / 50) << "the title's letters are seen on it (" << letters << " bright pixels)";
  if (::testing::Test::HasFailure()) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "sr-settings-panel.png";
    std::filesystem::copy_file(png, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the shot is kept in " << kept;
  }
}

}  // namespace
