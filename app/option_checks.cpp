/*
 * Probes the file system for what a run needs and turns a failure into one line of text.
 * CheckOptionsBeforeStart runs the checks in a fixed order and stops at the first that fails, so
 * `error` describes a single problem. The checks written here leave `error` untouched when they
 * pass.
 */
#include "app/option_checks.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "gameutils/root/run_configuration.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsReadableFile(const fs::path& file) {
  std::error_code error;
  // access alone would also accept a folder, so the file type is tested first. The error_code
  // overload makes a missing path plain false instead of an exception.
  return fs::is_regular_file(file, error) && ::access(file.c_str(), R_OK) == 0;
}

}  // namespace

bool IsUsableSeconds(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxOptionSeconds; }

bool CheckAssetsRoot(const std::string& root, const std::string& source, std::string& error) {
  if (IsReadableFile(fs::path(root) / "Scenes" / "Game.json")) return true;
  error = source + ": '" + root + "' holds no game (no readable Scenes/Game.json)";
  return false;
}

bool CheckFontDir(const std::string& fontDir, std::string& error) {
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    if (IsReadableFile(fs::path(fontDir) / font)) continue;
    error = "--font-dir: no readable " + std::string(font) + " in '" + fontDir + "'";
    return false;
  }
  return true;
}

bool CheckWritableFile(const char* option, const std::string& path, std::string& error) {
  const fs::path file(path);
  // A bare name such as "out.png" has an empty parent path, so the current folder stands in for
  // it.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ignored;
  const char* why = nullptr;
  // The order matters: an existing file needs only its own write permission, while a new one needs
  // write and search permission on its folder.
  if (fs::is_directory(file, ignored)) {
    why = "it is a folder";
  } else if (!fs::is_directory(folder, ignored)) {
    why = "no such folder";
  } else if (fs::exists(file, ignored) ? ::access(file.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK | X_OK) != 0) {
    why = "permission denied";
  }
  if (!why) return true;
  error = std::string(option) + ": cannot write '" + path + "' (" + why + ")";
  return false;
}

bool CheckOptionsBeforeStart(const Options& options, const std::string& assetsRoot, const std::string& assetsSource,
                             std::string& error) {
  if (!CheckAssetsRoot(assetsRoot, assetsSource, error)) return false;
  if (!options.headless && !CheckFontDir(options.fontDir, error)) return false;
  if (!options.traceFile.empty() && !CheckWritableFile("--trace", options.traceFile, error)) return false;
  if (!options.screenshot.empty() && !CheckWritableFile("--screenshot", options.screenshot, error)) return false;
  return Orvane::GameUtils::CheckRunConfiguration(assetsRoot, options.configFile, error);
}

}  // namespace app
