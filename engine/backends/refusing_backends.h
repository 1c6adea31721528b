#pragma once
// The backends of a build or a run without the machine's own: what the engine falls back on
// for every EngineBackends member left null. Each says no in the same terms as a real backend
// that failed, so callers need no second path: a request fails with a transport error, a video
// fails to open, the network reads as unreachable, the device's facts read as unknown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/engine_backends.h"

namespace engine {

/// Every request fails, reported by the next Poll like a refused connection.
class RefusingWebBackend final : public WebBackend {
 public:
  void Start(std::uint64_t id, const WebRequestDef& def) override;
  void Cancel(std::uint64_t id) override;
  void Poll(std::vector<WebCompletion>& finished) override;
  void WaitForActivity(int maxMilliseconds) override;

 private:
  std::vector<WebCompletion> refused_;
};

/// Every stream fails at once (VideoPlayer logs one line and goes on).
class RefusingVideoBackend final : public VideoBackend {
 public:
  std::unique_ptr<VideoStream> Open(VideoSource source, VideoOpenOptions options) override;
};

/// Knows nothing: every fact keeps SystemFacts' "unknown" default.
class UnknownDeviceProbe final : public DeviceProbe {
 public:
  SystemFacts Read() const override { return {}; }
};

/// Replaces every null member of `backends` with the refusing one (preferences in memory).
void FillMissingBackends(EngineBackends& backends);

}  // namespace engine
