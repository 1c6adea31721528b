#pragma once
// LazyVideoBackend: the desktop video backend as the engine holds it. The FFmpeg backend and
// the dozens of codec, network and graphics libraries behind FFmpeg live in their own module
// (ffmpeg_video_backend.h), loaded the first time a video is opened, so a run that plays no
// video never maps them. Without the module (not installed, or it does not load) one line is
// logged, once, and every stream fails like an undecodable one: the game goes on without the
// video.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/shared_module.h"
#include "engine/video/video_backend.h"

namespace engine {

class LazyVideoBackend final : public VideoBackend {
 public:
  /// Finds the FFmpeg module by its file name in the fixed module places (shared_module.h).
  LazyVideoBackend() = default;
  /// Loads exactly `modulePath` instead.
  explicit LazyVideoBackend(std::filesystem::path modulePath) : modulePath_(std::move(modulePath)) {}

  /// Loads the module on the first call; a stream that has already failed when it cannot.
  std::unique_ptr<VideoStream> Open(VideoSource source, VideoOpenOptions options) override;
  /// True once the module is loaded and its backend made.
  bool loaded() const { return backend_ != nullptr; }

 private:
  VideoBackend* LoadedBackend();

  std::optional<std::filesystem::path> modulePath_;
  bool triedLoading_ = false;
  // Why the module is missing (after a failed load); each failed stream repeats it.
  std::string failure_;
  std::unique_ptr<SharedModule> module_;
  // After the module: destroyed first, while its code is there.
  std::unique_ptr<VideoBackend> backend_;
};

}  // namespace engine
