/*
 * Holds nothing but an error text and answers at once as a stream that has already ended, with no
 * thread to stop; VideoPlayer::Update reads Failed from status() on its next step and keeps the
 * text as its own error.
 */
#include "engine/video/failed_video_stream.h"

namespace engine {

namespace {

class UndecodableStream final : public VideoStream {
 public:
  explicit UndecodableStream(std::string error) : error_(std::move(error)) {}
  VideoStreamStatus status() const override { return VideoStreamStatus::Failed; }
  std::string error() const override { return error_; }
  int width() const override { return 0; }
  int height() const override { return 0; }
  bool TakeDueFrame(double, VideoFrame&) override { return false; }
  bool finished() const override { return true; }
  void WaitUntilBuffered(double) override {}

 private:
  std::string error_;
};

}  // namespace

std::unique_ptr<VideoStream> FailedVideoStream(std::string error) {
  return std::make_unique<UndecodableStream>(std::move(error));
}

}  // namespace engine
