/*
 * Takes a video from address to texture in steps: Prepare starts a download or goes straight to a
 * local file, both paths meet in Open, and Update polls the stream, advances the clock and shows
 * the due picture. phase_ decides what Prepare, Play and Update do when called. Forget is the
 * common way back to Idle, and the generation_ it raises makes a late download callback return
 * early.
 */
#include "engine/video/video_player.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/web/web_address.h"
#include "engine/web/web_requests.h"

namespace engine {

namespace {
constexpr std::string_view kFileScheme = "file://";

// The local path an address names, or empty when it names none (a scheme other than file).
std::filesystem::path LocalPath(std::string_view url) {
  if (url.substr(0, kFileScheme.size()) == kFileScheme) return std::string(url.substr(kFileScheme.size()));
  if (url.find("://") != std::string_view::npos) return {};
  return std::string(url);
}
}  // namespace

void VideoPlayer::Register(ComponentRegistry& registry) {
  registry.Register<VideoPlayer>("VideoPlayer").Field("url", &VideoPlayer::url_).Field("isLooping", &VideoPlayer::looping_);
}

void VideoPlayer::SetUrl(std::string url) {
  Forget();
  url_ = std::move(url);
}

void VideoPlayer::Forget() {
  ++generation_;
  if (download_.IsValid() && engine()) engine()->web().Cancel(download_);
  download_ = {};
  stream_.reset();
  playing_ = false;
  playOnPrepared_ = false;
  phase_ = Phase::Idle;
  time_ = 0;
  error_.clear();
}

void VideoPlayer::Prepare() {
  if (phase_ != Phase::Idle && phase_ != Phase::Failed) return;
  Engine* e = engine();
  if (!e) return;
  error_.clear();
  if (IsWebAddress(url_)) {
    phase_ = Phase::Downloading;
    WebRequestDef def;
    def.url = url_;
    def.totalTimeoutSeconds = 60;
    def.maxResponseBytes = kMaxDownloadBytes;
    // A video is compressed already: what arrives is what is played, and a body that claims
    // an encoding cannot inflate on the frame.
    def.decodeContent = false;
    const std::string name = AddressForLog(url_);
    download_ = e->web().Send(std::move(def), [self = Ref<VideoPlayer>(this), generation = generation_,
                                               name](const WebResult& result) {
      if (!self || self->generation_ != generation) return;
      // The body is moved to the decoder, never copied.
      auto bytes = std::make_shared<const std::string>(self->download_.TakeBody());
      self->download_ = {};
      // The web layer has already logged why the download failed: no second line.
      if (!result.succeeded) return self->Fail(name + ": download failed (" + result.error + ")", false);
      self->Open({name, std::move(bytes), {}});
    });
    return;
  }
  const std::filesystem::path path = LocalPath(url_);
  if (url_.empty() || path.empty()) return Fail(std::string("\"").append(AddressForLog(url_)).append("\" is neither an http(s) address nor a file"));
  Open({path.filename().string(), nullptr, path});
}

void VideoPlayer::Open(VideoSource source) {
  Engine* e = engine();
  if (!e) return;
  VideoOpenOptions options;
  options.loop = looping_;
  stream_ = e->video().Open(std::move(source), options);
  // A stream that failed at once still passes through Opening: its status is first read by the
  // next Update.
  phase_ = Phase::Opening;
}

void VideoPlayer::Fail(const std::string& why, bool log) {
  stream_.reset();
  playing_ = false;
  phase_ = Phase::Failed;
  error_ = why;
  if (log) log::Warning("[VideoPlayer] " + why);
}

void VideoPlayer::Play() {
  if (phase_ == Phase::Prepared) {
    playing_ = true;
    ShowDueFrame();
    return;
  }
  playOnPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  playing_ = false;
  playOnPrepared_ = false;
}

void VideoPlayer::Stop() { Forget(); }

void VideoPlayer::WaitUntilBuffered(double maxSeconds) {
  if (stream_) stream_->WaitUntilBuffered(maxSeconds);
}

void VideoPlayer::ShowDueFrame() {
  if (!stream_->TakeDueFrame(time_, frame_)) {
    // Tested only when nothing is due, so the last picture is shown before playback ends.
    if (stream_->finished()) playing_ = false;
    return;
  }
  if (!texture_ || texture_->width() != frame_.width || texture_->height() != frame_.height) {
    texture_ = std::make_shared<Texture>(frame_.width, frame_.height, std::move(frame_.rgba));
    texture_->SetName(AddressForLog(url_));
  } else {
    texture_->SetPixels(std::move(frame_.rgba));
  }
}

void VideoPlayer::Update() {
  if (phase_ == Phase::Opening && stream_) {
    switch (stream_->status()) {
      case VideoStreamStatus::Opening: return;
      // error() returns a copy, so the text outlives the stream that Fail destroys.
      case VideoStreamStatus::Failed: return Fail(stream_->error());
      case VideoStreamStatus::Ready:
        phase_ = Phase::Prepared;
        // Returning through Play skips the clock line below, so the first picture is asked for at
        // time 0 rather than one frame step in; exchange clears the request so that it starts
        // playback once.
        if (std::exchange(playOnPrepared_, false)) return Play();
        break;
    }
  }
  if (!playing_ || !stream_) return;
  time_ += engine()->time().unscaledDeltaTime();
  ShowDueFrame();
}

void VideoPlayer::OnDestroy() { Forget(); }

}  // namespace engine
