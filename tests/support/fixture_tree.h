#pragma once
// A resource root assembled at set-up from fixture files kept once in the source tree: a
// fixture that shares files with another names them here instead of holding copies. The
// resource loader refuses links that lead out of its root, so the parts are copied, in order,
// into a scratch folder (the test's TempFolder) before the engine or the program reads it.
//
//   const std::string root = AssembleFixtureTree(folder / "assets", {
//       {.folder = SR_SOURCE_DIR "/tests/playtest/fixtures"},  // every file
//       {.folder = SR_SOURCE_DIR "/tests/game/fixtures",       // these, one under another name
//        .files = {"Maps/Map0.json", {"Sounds/Effects/Win.wav", "Sounds/Effects/Tap.wav"}}},
//   });

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

/// One file of a part: its path below the part's folder, and its path in the tree when that
/// differs (one silent clip under another cue's name).
struct FixtureFile {
  // Implicit, so that a plain path reads as one in a list.
  FixtureFile(const char* path) : path(path), as(path) {}
  FixtureFile(std::string path, std::string as) : path(std::move(path)), as(std::move(as)) {}
  std::string path;
  std::string as;
};

/// A folder of fixture files and the ones the tree takes from it (every file when none is named).
struct FixturePart {
  std::filesystem::path folder;
  std::vector<FixtureFile> files{};
};

/// Copies `parts` in order into `root` (made with its parents); a later part's file replaces
/// an earlier one of the same path. Returns `root` as a resource root. A file that cannot be
/// copied throws std::filesystem::filesystem_error naming it, which fails the calling test.
inline std::string AssembleFixtureTree(const std::filesystem::path& root, const std::vector<FixturePart>& parts) {
  namespace fs = std::filesystem;
  const auto copy = [](const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  };
  fs::create_directories(root);
  for (const FixturePart& part : parts) {
    if (part.files.empty()) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(part.folder))
        if (entry.is_regular_file()) copy(entry.path(), root / entry.path().lexically_relative(part.folder));
    }
    for (const FixtureFile& file : part.files) copy(part.folder / file.path, root / file.as);
  }
  return root.string();
}

}  // namespace engine::testing
