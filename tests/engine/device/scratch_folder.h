/*
 * Derives the folder's path from the running test's name, so calls within one test share a path
 * and each call empties it again.
 */
#pragma once
// A fresh folder per test under the build tree, with helpers to lay out fixture files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine::testing {

// Needs a running test, since the name comes from current_test_info. Slashes, as in parameterised
// test names, would otherwise add folder levels.
inline std::filesystem::path FreshScratchFolder() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path folder = std::filesystem::path(SR_BINARY_DIR) / "test-scratch" / "device" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Replaces existing text and writes in binary mode, so embedded NUL bytes and line ends survive.
inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::testing
