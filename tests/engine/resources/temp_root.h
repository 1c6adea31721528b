#pragma once
// A fresh resource root per test, below the build folder, filled by the test itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine::testing {

class TempRoot {
 public:
  TempRoot() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(SR_BINARY_DIR) / "test_roots" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  std::string path() const { return path_.string(); }
  /// Writes `bytes` to `relative` below the root, making folders as needed.
  void Write(const std::string& relative, std::string_view bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Copy(const std::string& from, const std::string& relative) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::filesystem::copy_file(from, path_ / relative, std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
