#pragma once
// Desktop video backend: FFmpeg's libavformat, libavcodec and libswscale. Each stream runs
// one decoding thread that keeps a few RGBA pictures ahead of playback.
//
// Only MP4 (the mov family) and WebM/Matroska containers are accepted, and FFmpeg never
// opens anything by itself: downloaded bytes are read from memory through our own reader,
// and a local file through the "file" protocol alone, so an address inside a container
// cannot make FFmpeg reach for the network or another file.

#include "engine/video/video_backend.h"

namespace engine {

class FfmpegVideoBackend final : public VideoBackend {
 public:
  /// Silences FFmpeg's own log (process-wide): a stream that fails says why in one line of
  /// ours, and FFmpeg would add several of its own on stderr.
  FfmpegVideoBackend();
  std::unique_ptr<VideoStream> Open(VideoSource source, VideoOpenOptions options) override;
};

}  // namespace engine
