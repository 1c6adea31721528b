/*
 * Answers web and video work with failures, and fills the gaps in a set of backends. Start queues
 * a finished failure under the request's id, Cancel can still withdraw it, and Poll hands over
 * what is left, so nothing completes inside Start. FillMissingBackends replaces null members only,
 * so the ones already supplied are kept.
 */
#include "engine/backends/refusing_backends.h"

#include <algorithm>
#include <iterator>

#include "engine/prefs/memory_store.h"
#include "engine/video/failed_video_stream.h"

namespace engine {

void RefusingWebBackend::Start(std::uint64_t id, const WebRequestDef&) {
  WebCompletion refusal;
  refusal.id = id;
  refusal.response.transportError = "refused: this build has no web backend";
  refused_.push_back(std::move(refusal));
}

void RefusingWebBackend::Cancel(std::uint64_t id) {
  std::erase_if(refused_, [id](const WebCompletion& c) { return c.id == id; });
}

void RefusingWebBackend::Poll(std::vector<WebCompletion>& finished) {
  // Appends, so completions already in `finished` stay; clearing afterwards drops the moved-from
  // entries, and each refusal is reported once.
  std::move(refused_.begin(), refused_.end(), std::back_inserter(finished));
  refused_.clear();
}

void RefusingWebBackend::WaitForActivity(int) {}

std::unique_ptr<VideoStream> RefusingVideoBackend::Open(VideoSource source, VideoOpenOptions) {
  return FailedVideoStream(source.name + ": this build has no video decoder");
}

void FillMissingBackends(EngineBackends& backends) {
  if (!backends.preferences) backends.preferences = std::make_unique<MemoryStore>();
  if (!backends.web) backends.web = std::make_unique<RefusingWebBackend>();
  if (!backends.video) backends.video = std::make_unique<RefusingVideoBackend>();
  if (!backends.reachability) backends.reachability = std::make_unique<FixedReachability>(false);
  if (!backends.deviceProbe) backends.deviceProbe = std::make_unique<UnknownDeviceProbe>();
  // A null browser launcher is the refusing one: UrlOpener says so for every address.
}

}  // namespace engine
