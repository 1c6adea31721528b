#pragma once
// SmallFilesystem: a tmpfs of a given size mounted on a folder, for tests of full disks and
// read-only media. Mounting needs root (CAP_SYS_ADMIN); where it is refused, `mounted()` is
// false and `whyNot()` says why, so the test can skip with one line.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace engine::testing {

class SmallFilesystem {
 public:
  /// Mounts a tmpfs of `bytes` on `folder` (created when missing).
  SmallFilesystem(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      whyNot_ = "cannot mount a small filesystem here (" + std::string(std::strerror(errno)) + "; needs root)";
    }
  }
  ~SmallFilesystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  const std::filesystem::path& path() const { return folder_; }

  /// Remounts the filesystem read-only or writable again; false when the kernel refuses.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", folder_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace engine::testing
