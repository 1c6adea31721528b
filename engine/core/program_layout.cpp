/*
 * Works out folders from where the running executable lies, by path arithmetic on the target of
 * one kernel link; an unknown executable gives empty paths and a false answer.
 */
#include "engine/core/program_layout.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

namespace {

// A folder given relative to the executable's, or empty when the executable is unknown.
std::filesystem::path FromExecutable(const char* relative) {
  const std::filesystem::path folder = ExecutableFolder();
  // Folds ".." without touching the disk: /opt/game/bin with ../lib becomes /opt/game/lib.
  return folder.empty() ? folder : (folder / relative).lexically_normal();
}

}  // namespace

std::filesystem::path InstalledModuleFolder() { return FromExecutable(SR_MODULES_FROM_BIN); }

std::filesystem::path InstalledDataFolder() { return FromExecutable(SR_DATA_FROM_BIN); }

bool RunningInBuildTree() {
  const std::filesystem::path folder = ExecutableFolder();
  if (folder.empty()) return false;
  const std::filesystem::path inside = folder.lexically_normal().lexically_relative(
      std::filesystem::path(SR_BUILD_TREE).lexically_normal());
  // Whole path parts are compared: seen from /src/build, /src/build/bin is "bin" and inside, while
  // /src/build2 is "../build2" and outside.
  return !inside.empty() && *inside.begin() != "..";
}

}  // namespace engine
