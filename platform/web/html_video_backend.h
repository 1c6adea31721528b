#pragma once
// HtmlVideoBackend: the engine's VideoBackend on the browser's own decoder. Each stream is a
// muted, inline <video> element, never put in the page, playing the encoded bytes (downloaded,
// or read from the module's file system) through a Blob URL, looping when asked. The bytes
// are copied into the Blob at Open; the URL and the element are released with the stream.
//
// Pictures. The element tells of every picture it presents (requestVideoFrameCallback, with
// the picture's media time); the first one makes the stream Ready. A picture is copied out
// only when the player takes it: drawn into a 2D canvas kept in memory
// (willReadFrequently) at the size VideoOpenOptions::FittedSize gives, read with getImageData
// and copied into the frame, so a picture the player never takes costs nothing. Reading the
// element through a WebGL texture instead would stall on readPixels; the engine uploads the
// frame to its own texture as on the desktop.
//
// Clocks. The element plays on the browser's media clock, the player asks on the engine's.
// A picture's playback time is its media time plus the length of the passes before it (it
// keeps growing across loops). The element is paused while its picture runs more than
// kLeadSeconds ahead of the last asked time and plays again when the asks catch up, so a
// player that stops asking (paused, out of sight) rests the element, as a full queue rests the
// desktop's decoder, and the element never runs far ahead of the engine. Only the element's
// current picture can be read, and the pacing keeps it up to kLeadSeconds ahead of the asks,
// so a new picture is due once the asked time comes within kLeadSeconds of it: were it due
// only when the asks reach it, the element could stay just ahead of every ask and no picture
// after the first would ever be handed over (as on a slow machine, where it did). A player whose clock runs faster than the element's (a play-testing
// page ticking several frames per animation frame) gets each new picture as it comes.
//
// Failure. An element that reports an error before its first picture (bytes the browser
// cannot decode), a play the browser refuses, or no picture within kOpeningFrames animation
// frames fails the stream with one line of why; an error after the first picture ends the
// video instead, the pictures shown stay good. A browser without requestVideoFrameCallback
// fails every stream at once.
//
// WaitUntilBuffered returns at once: a page cannot block, and the element decodes in the
// browser's own time, between animation frames.

#include "engine/video/video_backend.h"

namespace platform {

class HtmlVideoBackend final : public engine::VideoBackend {
 public:
  /// Seconds of playback the element may run ahead of the last asked time before it pauses.
  static constexpr double kLeadSeconds = 0.15;
  /// Animation frames a stream waits for its first picture before it fails.
  static constexpr int kOpeningFrames = 600;

  /// Hands `source` to a new video element; the stream reports its progress. A file that
  /// cannot be read, or is no regular file, gives a stream that has failed already.
  std::unique_ptr<engine::VideoStream> Open(engine::VideoSource source, engine::VideoOpenOptions options) override;
};

}  // namespace platform
