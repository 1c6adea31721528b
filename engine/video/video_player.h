#pragma once
// VideoPlayer: plays a video into a texture that UI images can show. The address is an
// http(s) address, downloaded through the engine's web layer (TLS verified, at most
// kMaxDownloadBytes received and kept, never inflated) into memory before decoding, or the
// path of a regular local file (optionally written file:///...) that the scene's own data
// names; a device, a pipe or a folder fails like an undecodable video. Decoding runs off
// the main thread (VideoBackend); once per frame step the player takes the picture due at its
// playback time and moves it into texture(), so the main thread never waits on a decoder.
//
// Lifecycle: Prepare() fetches and opens the video; isPrepared() once its first picture is
// decoded. Play() starts (or resumes) playback, preparing first when needed. The playback
// clock runs in real time while playing, like a video on any screen, and is not stretched by
// the time scale. Changing the address stops and forgets the current video. Any failure
// (unreachable, not a video, undecodable) is one log line; the player then stays empty
// until it is given another address or prepared again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/video/video_backend.h"
#include "engine/web/web_request.h"

namespace engine {

class ComponentRegistry;

class VideoPlayer final : public Component {
 public:
  /// Largest video file accepted over the network: ample for a short clip, and what a hostile
  /// answer can cost in memory at most.
  static constexpr std::size_t kMaxDownloadBytes = 16u << 20;

  static void Register(ComponentRegistry& registry);

  const std::string& url() const { return url_; }
  /// Sets the address (copied) and stops the current video.
  void SetUrl(std::string url);
  bool isLooping() const { return looping_; }
  /// Takes effect at the next Prepare.
  void SetLooping(bool looping) { looping_ = looping; }

  /// Starts fetching and decoding the address; nothing when already preparing or prepared.
  void Prepare();
  bool isPreparing() const { return phase_ == Phase::Downloading || phase_ == Phase::Opening; }
  bool isPrepared() const { return phase_ == Phase::Prepared; }
  /// The last preparation failed (see error()).
  bool hasFailed() const { return phase_ == Phase::Failed; }
  /// Plays from the current position; prepares first when needed and starts once prepared.
  void Play();
  /// Holds the current picture and position.
  void Pause();
  /// Stops and forgets the video (Prepare again to replay it).
  void Stop();
  bool isPlaying() const { return playing_; }
  /// Seconds of playback so far.
  double time() const { return time_; }
  /// The picture shown; null until the first picture is played. The same texture object
  /// lives as long as the video; its pixels change in place (version() grows).
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Why the last preparation failed; empty otherwise.
  const std::string& error() const { return error_; }

  /// Blocks for at most `maxSeconds` until the decoder has pictures at hand (tools, tests).
  void WaitUntilBuffered(double maxSeconds);

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { Idle, Downloading, Opening, Prepared, Failed };
  void Open(VideoSource source);
  /// Forgets the video and keeps `why` as the error, logged unless `log` is false.
  void Fail(const std::string& why, bool log = true);
  void ShowDueFrame();
  void Forget();

  std::string url_;
  bool looping_ = false;
  bool playOnPrepared_ = false;
  bool playing_ = false;
  Phase phase_ = Phase::Idle;
  double time_ = 0;
  std::unique_ptr<VideoStream> stream_;
  WebRequest download_;
  std::shared_ptr<Texture> texture_;
  std::string error_;
  VideoFrame frame_;
  // Grows with every new video, so that a download finishing late for an old one is ignored.
  std::uint64_t generation_ = 0;
};

}  // namespace engine
