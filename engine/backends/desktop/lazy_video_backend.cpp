/*
 * Forwards video opening to a backend from a separately loaded module, and gives an already failed
 * stream when there is none. The first Open triggers the load; later ones reuse its result, good
 * or bad.
 */
#include "engine/backends/desktop/lazy_video_backend.h"

#include "engine/backends/desktop/ffmpeg_video_backend.h"
#include "engine/video/failed_video_stream.h"

namespace engine {

std::unique_ptr<VideoStream> LazyVideoBackend::Open(VideoSource source, VideoOpenOptions options) {
  if (VideoBackend* backend = LoadedBackend()) return backend->Open(std::move(source), options);
  // The player logs a stream's failure in one line: this one says why there is no decoder.
  return FailedVideoStream(source.name + ": no video decoder (" + failure_ + ")");
}

VideoBackend* LazyVideoBackend::LoadedBackend() {
  if (triedLoading_) return backend_.get();
  // Set before the attempt, so a failure is final for this object: later calls return null at once
  // and failure_ keeps its reason.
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
