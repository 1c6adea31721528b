#pragma once
// The seam between VideoPlayer and the machinery that decodes video. The desktop backend is
// FFmpeg (engine/backends/desktop/ffmpeg_video_backend.h, a module loaded with the first video
// by lazy_video_backend.h beside it); the browser build's is the page's own video element
// (platform/web/html_video_backend.h). A stream decodes off the main thread (on its own
// thread, or in the browser's media pipeline) and hands RGBA frames over when the main thread
// asks for the frame due at a playback time, so a frame of the game never waits on decoding.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One decoded picture.
struct VideoFrame {
  int width = 0;
  int height = 0;
  /// Seconds of playback at which it is shown; keeps growing across loops.
  double time = 0;
  /// RGBA8, rows from the top, width × height × 4 bytes.
  std::vector<std::uint8_t> rgba;
};

enum class VideoStreamStatus {
  /// Reading the container and decoding the first picture.
  Opening,
  /// The first picture is decoded: frames can be taken.
  Ready,
  /// Could not be opened or decoded (see error()); no frame will come.
  Failed,
};

/// Where the encoded video is: bytes already in memory (downloaded) or a local file.
struct VideoSource {
  /// Name for log lines (an address without its query, or the file name).
  std::string name;
  std::shared_ptr<const std::string> bytes;
  std::filesystem::path file;
};

struct VideoOpenOptions {
  /// Start again from the first picture after the last one, forever.
  bool loop = false;
  /// Pictures larger than this are scaled down to fit, keeping their aspect.
  int maxWidth = 640;
  int maxHeight = 640;

  struct Size {
    int width = 0;
    int height = 0;
  };
  /// The size a picture of `width` × `height` is handed over at: scaled down to fit the
  /// largest size, aspect kept, never below one pixel; never scaled up.
  Size FittedSize(int width, int height) const {
    const double scale =
        std::min({1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
  }
};

/// One video being decoded. Destroying it stops the decoding thread and waits for it.
class VideoStream {
 public:
  virtual ~VideoStream() = default;
  virtual VideoStreamStatus status() const = 0;
  /// Why the stream failed; empty otherwise.
  virtual std::string error() const = 0;
  /// Size of the pictures it hands over (0 until Ready).
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Moves into `frame` the newest decoded picture due at `seconds` of playback (dropping the
  /// older ones due); false when none is due yet.
  virtual bool TakeDueFrame(double seconds, VideoFrame& frame) = 0;
  /// True once every picture has been taken and the stream does not loop.
  virtual bool finished() const = 0;
  /// Blocks for at most `maxSeconds` until the decoder has filled its queue, ended or failed
  /// (tools and tests that need the next pictures at hand; never on the frame path).
  virtual void WaitUntilBuffered(double maxSeconds) = 0;
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  /// Starts decoding `source` off the calling thread; the stream reports its progress.
  virtual std::unique_ptr<VideoStream> Open(VideoSource source, VideoOpenOptions options) = 0;
};

}  // namespace engine
