#include "platform/web/html_video_backend.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/video/failed_video_stream.h"

namespace platform {
namespace {

// The element's progress as the JavaScript side reports it.
enum ElementState : int { kOpening = 0, kReady = 1, kFailed = 2 };

// The JavaScript side keeps each stream's element and what it knows of its pictures:
// `presented` counts the pictures shown, `taken` is the count when the player last took one,
// `time` is the newest picture's playback time and `asked` the last time the player asked at.
// clang-format off
EM_JS(int, OpenVideoElement, (const char* bytes, double size, int loop, double leadSeconds, int openingFrames), {
  Module.srVideo = Module.srVideo || {next: 1, streams: new Map()};
  const id = Module.srVideo.next++;
  const video = document.createElement("video");
  const s = {video: video, url: "", state: 0, error: "", presented: 0, taken: 0, time: -1, mediaTime: -1, passes: 0,
             lead: leadSeconds, asked: -Infinity, ended: false, frameRequest: 0, pictureRequest: 0, canvas: null, context: null};
  Module.srVideo.streams.set(id, s);
  const open = () => Module.srVideo.streams.get(id) === s;
  const fail = (why) => {
    if (!open()) return;
    if (s.state === 1) { s.ended = true; return; }  // pictures shown stay good: the video just ends
    if (s.state === 2) return;
    s.state = 2;
    s.error = why;
    video.pause();
  };
  // A play that a pause interrupts is rejected too (AbortError): only a refusal is a failure.
  const play = () => video.play().catch((e) => {
    if (e.name === "NotAllowedError") fail("the browser refused to play it (" + e.message + ")");
  });
  s.pace = () => {
    if (s.state !== 1 || s.ended) return;
    const ahead = s.time > s.asked + s.lead;
    if (ahead && !video.paused) video.pause();
    if (!ahead && video.paused) play();
  };
  if (!video.requestVideoFrameCallback) {
    fail("this browser hands over no video pictures (no requestVideoFrameCallback)");
    return id;
  }
  const onPicture = (now, picture) => {
    if (!open()) return;
    // Back to an earlier media time: the element looped.
    if (picture.mediaTime < s.mediaTime) s.passes += Number.isFinite(video.duration) ? video.duration : s.mediaTime;
    s.mediaTime = picture.mediaTime;
    s.time = s.passes + picture.mediaTime;
    ++s.presented;
    if (s.state === 0) s.state = 1;
    s.pace();
    s.pictureRequest = video.requestVideoFrameCallback(onPicture);
  };
  let framesWaited = 0;
  const waitForPicture = () => {
    if (!open() || s.state !== 0) return;
    if (++framesWaited > openingFrames) fail("no picture after " + openingFrames + " animation frames");
    else s.frameRequest = requestAnimationFrame(waitForPicture);
  };
  video.addEventListener("error", () => {
    const e = video.error;
    fail("not a playable video (" + (e && e.message ? e.message : "media error " + (e ? e.code : "?")) + ")");
  });
  video.addEventListener("ended", () => { if (open()) s.ended = true; });
  video.muted = true;
  video.defaultMuted = true;
  video.playsInline = true;
  video.setAttribute("playsinline", "");
  video.loop = loop !== 0;
  video.preload = "auto";
  s.url = URL.createObjectURL(new Blob([HEAPU8.subarray(bytes, bytes + size)]));
  s.pictureRequest = video.requestVideoFrameCallback(onPicture);
  s.frameRequest = requestAnimationFrame(waitForPicture);
  video.src = s.url;
  play();
  return id;
});

EM_JS(void, CloseVideoElement, (int id), {
  const s = Module.srVideo.streams.get(id);
  if (!s) return;
  Module.srVideo.streams.delete(id);
  cancelAnimationFrame(s.frameRequest);
  if (s.video.cancelVideoFrameCallback) s.video.cancelVideoFrameCallback(s.pictureRequest);
  s.video.pause();
  s.video.removeAttribute("src");
  s.video.load();
  if (s.url) URL.revokeObjectURL(s.url);
});

EM_JS(int, VideoElementState, (int id), { return Module.srVideo.streams.get(id).state; });

EM_JS(char*, VideoElementError, (int id), { return allocateUTF8(Module.srVideo.streams.get(id).error); });

// The element's own picture size (0 before the first picture).
EM_JS(int, VideoElementWidth, (int id), {
  const s = Module.srVideo.streams.get(id);
  return s.state === 1 ? s.video.videoWidth : 0;
});
EM_JS(int, VideoElementHeight, (int id), {
  const s = Module.srVideo.streams.get(id);
  return s.state === 1 ? s.video.videoHeight : 0;
});

// Notes the asked time (pausing or resuming the element); the playback time of a picture
// not taken yet and due at `seconds` (within the lead the pacing allows), or -1.
EM_JS(double, DuePictureTime, (int id, double seconds), {
  const s = Module.srVideo.streams.get(id);
  s.asked = seconds;
  s.pace();
  return s.state === 1 && s.presented > s.taken && s.time <= seconds + s.lead ? s.time : -1;
});

// Draws the element's picture at width × height and copies its RGBA into `out`.
EM_JS(void, CopyPicture, (int id, unsigned char* out, int width, int height), {
  const s = Module.srVideo.streams.get(id);
  if (!s.canvas) {
    s.canvas = document.createElement("canvas");
    s.context = s.canvas.getContext("2d", {alpha: false, willReadFrequently: true});
  }
  if (s.canvas.width !== width || s.canvas.height !== height) {
    s.canvas.width = width;
    s.canvas.height = height;
  }
  s.context.drawImage(s.video, 0, 0, width, height);
  HEAPU8.set(s.context.getImageData(0, 0, width, height).data, out);
  s.taken = s.presented;
});

EM_JS(int, VideoElementFinished, (int id), {
  const s = Module.srVideo.streams.get(id);
  return s.state === 2 || (s.ended && s.taken === s.presented) ? 1 : 0;
});
// clang-format on

class HtmlVideoStream final : public engine::VideoStream {
 public:
  HtmlVideoStream(std::string name, const std::string& bytes, engine::VideoOpenOptions options)
      : name_(std::move(name)),
        options_(options),
        id_(OpenVideoElement(bytes.data(), static_cast<double>(bytes.size()), options.loop,
                             HtmlVideoBackend::kLeadSeconds, HtmlVideoBackend::kOpeningFrames)) {}
  ~HtmlVideoStream() override { CloseVideoElement(id_); }
  HtmlVideoStream(const HtmlVideoStream&) = delete;
  HtmlVideoStream& operator=(const HtmlVideoStream&) = delete;

  engine::VideoStreamStatus status() const override {
    switch (VideoElementState(id_)) {
      case kReady: return engine::VideoStreamStatus::Ready;
      case kFailed: return engine::VideoStreamStatus::Failed;
      default: return engine::VideoStreamStatus::Opening;
    }
  }
  std::string error() const override {
    if (VideoElementState(id_) != kFailed) return {};
    char* raw = VideoElementError(id_);
    std::string why = name_ + ": " + raw;
    std::free(raw);
    return why;
  }
  int width() const override { return PictureSize().width; }
  int height() const override { return PictureSize().height; }
  bool TakeDueFrame(double seconds, engine::VideoFrame& frame) override {
    const double time = DuePictureTime(id_, seconds);
    if (time < 0) return false;
    const engine::VideoOpenOptions::Size size = PictureSize();
    frame.width = size.width;
    frame.height = size.height;
    frame.time = time;
    frame.rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
    CopyPicture(id_, frame.rgba.data(), size.width, size.height);
    return true;
  }
  bool finished() const override { return VideoElementFinished(id_) != 0; }
  /// Returns at once: a page cannot block, and the element decodes in the browser's own time
  /// (between animation frames); a caller gets the pictures on later frames.
  void WaitUntilBuffered(double) override {}

 private:
  engine::VideoOpenOptions::Size PictureSize() const {
    const int width = VideoElementWidth(id_);
    const int height = VideoElementHeight(id_);
    if (width <= 0 || height <= 0) return {};
    return options_.FittedSize(width, height);
  }

  const std::string name_;
  const engine::VideoOpenOptions options_;
  const int id_;  // the element's stream on the JavaScript side
};

// The bytes of a regular file in the module's file system; nullopt with `error` set when
// there is none (missing, a folder, a device).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& error) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::unique_ptr<engine::VideoStream> HtmlVideoBackend::Open(engine::VideoSource source,
                                                            engine::VideoOpenOptions options) {
  std::optional<std::string> fileBytes;
  if (!source.bytes) {
    std::string error;
    fileBytes = ReadRegularFile(source.file, error);
    if (!fileBytes) return engine::FailedVideoStream(source.name + ": " + error);
  }
  const std::string& bytes = source.bytes ? *source.bytes : *fileBytes;
  // An empty Blob would make the browser log a failed range request as a console error.
  if (bytes.empty()) return engine::FailedVideoStream(source.name + ": not a playable video (no bytes)");
  return std::make_unique<HtmlVideoStream>(std::move(source.name), bytes, options);
}

}  // namespace platform
