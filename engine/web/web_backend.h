#pragma once
// The seam between WebRequests and the machinery that moves bytes. The desktop backend is
// libcurl's multi interface (engine/backends/desktop/curl_web_backend.h), the browser's is fetch
// (platform/web/fetch_web_backend.h). A backend reports transport facts only: WebRequests
// decides what counts as success, so every backend gives callers the same meaning.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/web/web_request.h"

namespace engine {

/// What a transfer produced, before any judgement on the status.
struct WebResponse {
  /// HTTP status; 0 when no response arrived.
  long status = 0;
  std::string body;
  /// Empty when the transfer completed; otherwise why it did not (timeout, refused, ...).
  std::string transportError;
};

struct WebCompletion {
  std::uint64_t id = 0;
  WebResponse response;
};

class WebBackend {
 public:
  virtual ~WebBackend() = default;
  /// Starts a transfer named `id` (unique for the backend's life). Never reports from here:
  /// even a transfer that cannot start is reported by a later Poll. `def` is not retained.
  virtual void Start(std::uint64_t id, const WebRequestDef& def) = 0;
  /// Drops a transfer; it is never reported. Unknown ids are ignored.
  virtual void Cancel(std::uint64_t id) = 0;
  /// Advances every transfer without waiting and appends those that finished.
  virtual void Poll(std::vector<WebCompletion>& finished) = 0;
  /// Blocks for at most `maxMilliseconds` until some transfer has work (tools and tests).
  virtual void WaitForActivity(int maxMilliseconds) = 0;
};

}  // namespace engine
