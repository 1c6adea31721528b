/*
 * Decodes a video on a background thread and hands finished RGBA pictures to playback through a
 * small bounded queue. Opening a stream starts its thread, which picks a memory or file reader,
 * opens the container and the decoder, then loops: decode, scale, stamp with a playback time,
 * push. The playing side takes pictures by time, which makes room and wakes the thread. One mutex
 * guards the queue, status, size and end marks, and one condition variable signals changes in both
 * directions. Destruction raises the stop marks, wakes the thread and joins it before any shared
 * member goes away.
 */
#include "engine/backends/desktop/ffmpeg_video_backend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Pictures decoded ahead of playback: enough to ride out a slow picture, small in memory.
constexpr std::size_t kQueuedFrames = 4;
constexpr int kReadBufferBytes = 64 * 1024;
// Demuxers we accept: the mov family (MP4) and Matroska (WebM).
constexpr const char* kContainers = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Where FFmpeg reads the encoded video: downloaded bytes in memory, or a regular file we open
// ourselves, so FFmpeg never opens anything. Each read first looks at the stream's stop flag,
// so a stream being destroyed is never held up by its input.
class InputReader {
 public:
  // Keeps a reference to the flag, so the flag must outlive the reader. The reader is a local of
  // Run, and the stream joins that thread before its members are destroyed.
  explicit InputReader(const std::atomic<bool>& stop) : stop_(stop) {}
  virtual ~InputReader() = default;
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  static int ReadPacket(void* opaque, std::uint8_t* out, int size) {
    auto* r = static_cast<InputReader*>(opaque);
    return r->stop_.load(std::memory_order_relaxed) ? AVERROR_EXIT : r->Read(out, size);
  }
  // Moves only position_; the next Read starts from there. With 1000 bytes, SEEK_END and offset
  // -100 give 900. A target equal to the size is accepted, and the next Read then reports the end.
  static std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence) {
    auto* r = static_cast<InputReader*>(opaque);
    const std::int64_t size = r->Size();
    // AVSEEK_FORCE is a modifier bit that may be combined with any of the modes, so it is masked
    // off before comparing.
    switch (whence & ~AVSEEK_FORCE) {
      // A size query is answered without moving the position.
      case AVSEEK_SIZE: return size;
      case SEEK_SET: break;
      case SEEK_CUR: offset += r->position_; break;
      case SEEK_END: offset += size; break;
      default: return -1;
    }
    if (offset < 0 || offset > size) return -1;
    r->position_ = offset;
    return offset;
  }

 protected:
  virtual int Read(std::uint8_t* out, int size) = 0;
  virtual std::int64_t Size() const = 0;
  std::int64_t position_ = 0;

 private:
  const std::atomic<bool>& stop_;
};

class MemoryReader final : public InputReader {
 public:
  MemoryReader(std::shared_ptr<const std::string> bytes, const std::atomic<bool>& stop)
      : InputReader(stop), bytes_(std::move(bytes)) {}

 private:
  int Read(std::uint8_t* out, int size) override {
    const std::int64_t left = Size() - position_;
    // The end must be reported as AVERROR_EOF, since FFmpeg does not take a return of 0 as the end
    // of the input.
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(out, bytes_->data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
  }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_->size()); }

  std::shared_ptr<const std::string> bytes_;
};

// Only a regular file is read: a pipe, a terminal or a device could block the decoding thread
// for ever, or never end.
class FileReader final : public InputReader {
 public:
  FileReader(const std::filesystem::path& file, const std::atomic<bool>& stop) : InputReader(stop) {
    struct stat info {};
    // The type is checked before opening, because merely opening a pipe or a device can already
    // block or have an effect.
    if (::stat(file.c_str(), &info) != 0) {
      error_ = std::strerror(errno);
      return;
    }
    if (!S_ISREG(info.st_mode)) {
      error_ = "not a regular file";
      return;
    }
    // Non-blocking and without a controlling terminal, in case the path changed since.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = std::strerror(errno);
    } else if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      error_ = "not a regular file";
    } else {
      size_ = info.st_size;
    }
  }
  ~FileReader() override {
    if (fd_ >= 0) ::close(fd_);
  }
  /// Why the file cannot be read; empty when it can.
  const std::string& error() const { return error_; }

 private:
  int Read(std::uint8_t* out, int size) override {
    // pread leaves the descriptor's own offset alone, so position_ is the single record of where
    // reading stands and SeekTo needs no system call.
    const ssize_t n = ::pread(fd_, out, static_cast<std::size_t>(size), position_);
    if (n < 0) return AVERROR(errno);
    if (n == 0) return AVERROR_EOF;
    position_ += n;
    return static_cast<int>(n);
  }
  std::int64_t Size() const override { return size_; }

  int fd_ = -1;
  std::int64_t size_ = 0;
  std::string error_;
};

// Owners of FFmpeg's objects, so that every path out of the decoder frees them.
struct FormatCloser {
  // FFmpeg's closing functions take the address of a pointer and null it. Here that is the
  // deleter's own copy, which is why the parameter is not const.
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct IoFreer {
  void operator()(AVIOContext* io) const {
    // The buffer is freed through the context, not through the pointer first passed in, because
    // FFmpeg may have replaced it. avio_context_free does not free it.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

class FfmpegStream final : public VideoStream {
 public:
  // Returns without waiting for the input: any problem with opening shows up later through
  // status() and error().
  FfmpegStream(VideoSource source, VideoOpenOptions options)
      : source_(std::move(source)), options_(options), thread_([this] { Run(); }) {}
  ~FfmpegStream() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, so Push cannot test its condition, miss this change and then sleep
      // through the notification.
      stop_ = true;
    }
    stopFlag_ = true;
    changed_.notify_all();
    // Must come before the members are destroyed, because Run uses them until it returns.
    thread_.join();
  }

  VideoStreamStatus status() const override {
    std::lock_guard lock(mutex_);
    return status_;
  }
  std::string error() const override {
    std::lock_guard lock(mutex_);
    return error_;
  }
  int width() const override {
    std::lock_guard lock(mutex_);
    return width_;
  }
  int height() const override {
    std::lock_guard lock(mutex_);
    return height_;
  }
  // Drops pictures playback has already passed and keeps the newest one due. With 0.00, 0.04 and
  // 0.08 queued, asking at 0.05 removes the first two and returns 0.04. When nothing is due, the
  // caller's frame is left as it was. Looking only at the front works because Decode never lets
  // times go backwards.
  bool TakeDueFrame(double seconds, VideoFrame& frame) override {
    std::unique_lock lock(mutex_);
    bool took = false;
    while (!queue_.empty() && queue_.front().time <= seconds) {
      frame = std::move(queue_.front());
      queue_.pop_front();
      took = true;
    }
    lock.unlock();
    // Only a removal makes room, so only then can a waiting Push go on.
    if (took) changed_.notify_all();
    return took;
  }
  bool finished() const override {
    std::lock_guard lock(mutex_);
    // The decoder reaches the end ahead of playback, so pictures still queued must be taken before
    // the video counts as finished.
    return (ended_ || status_ == VideoStreamStatus::Failed) && queue_.empty();
  }
  void WaitUntilBuffered(double maxSeconds) override {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] {
      // A full queue is the target because Push stops there. The other two conditions cover short
      // or failed videos, which would otherwise hold the caller for the whole time limit.
      return status_ == VideoStreamStatus::Failed || ended_ || queue_.size() >= kQueuedFrames;
    });
  }

 private:
  void Run();
  bool Decode(AVFormatContext& format, int streamIndex, AVCodecContext& decoder);
  bool Push(VideoFrame frame);
  void Fail(std::string message);
  void End();
  bool Stopping() const { return stopFlag_.load(std::memory_order_relaxed); }
  static int Interrupt(void* opaque) { return static_cast<FfmpegStream*>(opaque)->Stopping() ? 1 : 0; }

  const VideoSource source_;
  const VideoOpenOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<VideoFrame> queue_;
  VideoStreamStatus status_ = VideoStreamStatus::Opening;
  std::string error_;
  int width_ = 0;
  int height_ = 0;
  bool ended_ = false;
  bool stop_ = false;
  // Mirrors stop_ for FFmpeg's interrupt callback, which must not take the lock.
  std::atomic<bool> stopFlag_{false};
  // Last member: the thread starts once everything above exists.
  std::thread thread_;
};

// The outcome depends on whether a picture was ever queued: before that the stream becomes Failed
// with a message, afterwards it only ends and the message is dropped.
void FfmpegStream::Fail(std::string message) {
  {
    std::lock_guard lock(mutex_);
    if (status_ == VideoStreamStatus::Ready) {
      // Pictures already shown stay valid: a damaged tail just ends the video.
      ended_ = true;
    } else {
      status_ = VideoStreamStatus::Failed;
      error_ = source_.name + ": " + std::move(message);
    }
  }
  changed_.notify_all();
}

void FfmpegStream::End() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
}

// Blocks while the queue is full, which is what keeps decoding from running ahead. Returns false
// only when the stream is being destroyed, and the frame is then discarded.
bool FfmpegStream::Push(VideoFrame frame) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || queue_.size() < kQueuedFrames; });
  if (stop_) return false;
  // The first picture turns Opening into Ready. Size and status change under the same lock, so
  // whoever sees Ready also finds the size set.
  if (status_ == VideoStreamStatus::Opening) {
    width_ = frame.width;
    height_ = frame.height;
    status_ = VideoStreamStatus::Ready;
  }
  queue_.push_back(std::move(frame));
  lock.unlock();
  changed_.notify_all();
  return true;
}

void FfmpegStream::Run() {
  std::unique_ptr<InputReader> reader;
  // Bytes in memory take precedence; the file is looked at only without them.
  if (source_.bytes) {
    reader = std::make_unique<MemoryReader>(source_.bytes, stopFlag_);
  } else {
    auto file = std::make_unique<FileReader>(source_.file, stopFlag_);
    if (!file->error().empty()) return Fail(file->error());
    reader = std::move(file);
  }
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return Fail("out of memory");
  // Set before opening, so that a stop can also interrupt the opening and probing steps.
  raw->interrupt_callback = {&FfmpegStream::Interrupt, this};
  auto* buffer = static_cast<unsigned char*>(av_malloc(kReadBufferBytes));
  std::unique_ptr<AVIOContext, IoFreer> io(
      buffer ? avio_alloc_context(buffer, kReadBufferBytes, 0, reader.get(), &InputReader::ReadPacket, nullptr,
                                  &InputReader::SeekTo)
             : nullptr);
  // Nothing owns buffer or raw yet, so both are freed by hand here. av_free accepts null, which
  // covers a failed buffer allocation.
  if (!io) {
    av_free(buffer);
    avformat_free_context(raw);
    return Fail("out of memory");
  }
  raw->pb = io.get();
  // Tells FFmpeg that the I/O context is ours, so closing the format leaves it to io. Locals are
  // destroyed in reverse order: decoder, format, io, then the reader that io calls into.
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", kContainers, 0);
  // Nothing inside the video may open another input.
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  // On failure this call frees raw itself, so the owning pointer is created only after the check.
  int rc = avformat_open_input(&raw, "", nullptr, &options);
  av_dict_free(&options);
  if (rc < 0) return Fail("not a playable video (" + AvErrorText(rc) + ")");
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0) return Fail("unreadable (" + AvErrorText(rc) + ")");
  const AVCodec* codec = nullptr;
  const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (streamIndex < 0 || !codec) return Fail("no video stream it can decode");
  std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
  if (!decoder) return Fail("out of memory");
  avcodec_parameters_to_context(decoder.get(), format->streams[streamIndex]->codecpar);
  // Keeps decoding on this stream's own thread.
  decoder->thread_count = 1;
  if ((rc = avcodec_open2(decoder.get(), codec, nullptr)) < 0) return Fail("decoder refused (" + AvErrorText(rc) + ")");
  // False means a stop, or a failure that Fail has already recorded, so there is no end left to
  // mark.
  if (Decode(*format, streamIndex, *decoder)) End();
}

// Decodes until the end (true) or a stop or failure (false).
bool FfmpegStream::Decode(AVFormatContext& format, int streamIndex, AVCodecContext& decoder) {
  AVStream& stream = *format.streams[streamIndex];
  const double timeBase = av_q2d(stream.time_base);
  const AVRational rate = av_guess_frame_rate(&format, &stream, nullptr);
  // Spacing for pictures without a timestamp, and the gap between two passes of a loop: 25
  // pictures a second give 0.04, an unknown rate 1/30.
  const double frameStep = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
  std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFreer> picture(av_frame_alloc());
  std::unique_ptr<SwsContext, ScalerFreer> scaler;
  if (!packet || !picture) return Fail("out of memory"), false;

  int outWidth = 0, outHeight = 0;
  double loopOffset = 0;        // playback time at which the current pass started
  // One step before zero, so a first picture without a timestamp lands on 0. A negative value also
  // means that no picture has been handed over yet.
  double lastTime = -frameStep;  // playback time of the last picture handed over
  bool passStarted = false;
  double passStart = 0;  // stream time of the first picture of this pass
  bool draining = false;
  int picturesThisPass = 0;
  while (!Stopping()) {
    // Pictures are asked for before packets are fed, since one packet may yield none or several.
    // EAGAIN means the decoder needs more input.
    int rc = avcodec_receive_frame(&decoder, picture.get());
    if (rc == 0) {
      // The first picture fixes the output size. Later ones are scaled to it even if the stream
      // changes resolution, so width() and height() stay true.
      if (outWidth == 0) {
        const VideoOpenOptions::Size size = options_.FittedSize(picture->width, picture->height);
        outWidth = size.width;
        outHeight = size.height;
      }
      // The call either returns the context it was given or frees it and makes another, so
      // ownership has to be released first to avoid a double free.
      scaler.reset(sws_getCachedContext(scaler.release(), picture->width, picture->height,
                                        static_cast<AVPixelFormat>(picture->format), outWidth, outHeight,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!scaler) return Fail("unsupported picture format"), false;
      VideoFrame frame;
      frame.width = outWidth;
      frame.height = outHeight;
      // Four bytes a pixel, in rows without padding: 640 by 360 takes 921600 bytes with a stride
      // of 2560. The casts come first so that the product is not computed in int.
      frame.rgba.resize(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
      std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
      int strides[4] = {outWidth * 4, 0, 0, 0};
      sws_scale(scaler.get(), picture->data, picture->linesize, 0, picture->height, planes, strides);
      // Read before the unref below, which resets the picture's fields.
      const std::int64_t stamp = picture->best_effort_timestamp;
      av_frame_unref(picture.get());
      double time = lastTime + frameStep;
      if (stamp != AV_NOPTS_VALUE) {
        const double streamTime = static_cast<double>(stamp) * timeBase;
        if (!passStarted) passStart = streamTime, passStarted = true;
        // Times count from the first picture of the pass, so a stream whose stamps start at 5.0
        // still plays from 0. The maximum holds back a stamp that would run backwards.
        time = std::max(loopOffset + (streamTime - passStart), lastTime);
      }
      frame.time = time;
      lastTime = time;
      ++picturesThisPass;
      if (!Push(std::move(frame))) return false;
      continue;
    }
    if (rc == AVERROR_EOF) {
      // A pass without pictures ends the video even when looping; otherwise the loop would seek
      // and drain for ever.
      if (!options_.loop || picturesThisPass == 0) {
        if (picturesThisPass == 0 && lastTime < 0) return Fail("no picture in the video"), false;
        return true;
      }
      if ((rc = av_seek_frame(&format, streamIndex, 0, AVSEEK_FLAG_BACKWARD)) < 0)
        return Fail("cannot loop (" + AvErrorText(rc) + ")"), true;
      // A drained decoder accepts no more packets until it is flushed.
      avcodec_flush_buffers(&decoder);
      // The next pass starts one step after the last picture. Ten pictures at 0.04 end at 0.36, so
      // the second pass begins at 0.40.
      loopOffset = lastTime + frameStep;
      passStarted = false;
      picturesThisPass = 0;
      draining = false;
      continue;
    }
    if (rc != AVERROR(EAGAIN)) return Fail("cannot decode (" + AvErrorText(rc) + ")"), false;
    if (draining) return true;
    rc = av_read_frame(&format, packet.get());
    if (rc < 0) {
      // End of the input (or an unreadable tail): let the decoder give what it holds.
      avcodec_send_packet(&decoder, nullptr);
      draining = true;
      continue;
    }
    if (packet->stream_index == streamIndex) {
      // A damaged packet is skipped; the decoder recovers at the next key picture.
      avcodec_send_packet(&decoder, packet.get());
    }
    // Releases the packet's data for other streams too, before the next read reuses the packet.
    av_packet_unref(packet.get());
  }
  return false;
}

}  // namespace

FfmpegVideoBackend::FfmpegVideoBackend() { av_log_set_level(AV_LOG_QUIET); }

std::unique_ptr<VideoStream> FfmpegVideoBackend::Open(VideoSource source, VideoOpenOptions options) {
  return std::make_unique<FfmpegStream>(std::move(source), options);
}

}  // namespace engine

// C linkage and default visibility keep the plain name in the module's symbol table, where
// kCreateVideoBackendSymbol looks it up.
extern "C" [[gnu::visibility("default")]] engine::VideoBackend* sr_create_video_backend() {
  return new engine::FfmpegVideoBackend();
}
