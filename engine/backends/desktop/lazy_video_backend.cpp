#include "engine/backends/desktop/lazy_video_backend.h"

#include "engine/backends/desktop/ffmpeg_video_backend.h"

namespace engine {

namespace {

// The stream of a video that cannot be decoded at all: failed from the start, no picture.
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

std::unique_ptr<VideoStream> LazyVideoBackend::Open(VideoSource source, VideoOpenOptions options) {
  if (VideoBackend* backend = LoadedBackend()) return backend->Open(std::move(source), options);
  // The player logs a stream's failure in one line: this one says why there is no decoder.
  return std::make_unique<UndecodableStream>(source.name + ": no video decoder (" + failure_ + ")");
}

VideoBackend* LazyVideoBackend::LoadedBackend() {
  if (triedLoading_) return backend_.get();
  triedLoading_ = true;
  module_ = modulePath_ ? SharedModule::LoadFile(*modulePath_, failure_)
                        : SharedModule::Load(kFfmpegVideoModuleFile, failure_);
  if (!module_) return nullptr;
  auto* create = module_->FindFunction<CreateVideoBackendFunction>(kCreateVideoBackendSymbol);
  if (!create) {
    failure_ = "module " + module_->path().string() + " has no " + kCreateVideoBackendSymbol;
    return nullptr;
  }
  backend_.reset(create());
  if (!backend_) failure_ = "module " + module_->path().string() + " made no backend";
  return backend_.get();
}

}  // namespace engine
