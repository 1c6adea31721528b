#pragma once
// Desktop video backend: FFmpeg's libavformat, libavcodec and libswscale. Each stream runs
// one decoding thread that keeps a few RGBA pictures ahead of playback. It is built as a
// module of its own (sr_video_ffmpeg.so) with sr_create_video_backend as its one entry point;
// the engine loads it with the first video (lazy_video_backend.h).
//
// Only MP4 (the mov family) and WebM/Matroska containers are accepted, and FFmpeg never
// opens anything by itself: it reads downloaded bytes from memory, or a local file that we
// open ourselves, through our own reader, so an address inside a container cannot make FFmpeg
// reach for the network or another file. A local file must be a regular file: a pipe, a
// terminal or a device fails at once instead of blocking the decoding thread. Every read
// looks at the stream's stop flag, so destroying a stream (at quit) never waits on its input.

#include "engine/video/video_backend.h"

namespace engine {

class FfmpegVideoBackend final : public VideoBackend {
 public:
  /// Silences FFmpeg's own log (process-wide): a stream that fails says why in one line of
  /// ours, and FFmpeg would add several of its own on stderr.
  FfmpegVideoBackend();
  std::unique_ptr<VideoStream> Open(VideoSource source, VideoOpenOptions options) override;
};

/// The module's file, found in the module places (engine/core/shared_module.h).
inline constexpr const char* kFfmpegVideoModuleFile = "sr_video_ffmpeg.so";
/// Name of the module's entry point, sr_create_video_backend.
inline constexpr const char* kCreateVideoBackendSymbol = "sr_create_video_backend";

}  // namespace engine

/// A new FfmpegVideoBackend, owned by the caller (destroyed through VideoBackend).
extern "C" engine::VideoBackend* sr_create_video_backend();

namespace engine {
using CreateVideoBackendFunction = decltype(sr_create_video_backend);
}  // namespace engine
