#pragma once
// FetchWebBackend: web requests through the browser's fetch. Headers and the POST body go as
// given; the total timeout aborts the transfer (fetch has no separate connect phase, so the
// connect timeout is folded into it); a response larger than the limit fails; a body arrives
// as the bytes received (after the browser's own content decoding). Transfers finish in the
// browser's event loop and wait in a queue for the next Poll, so every completion reaches the
// engine on its frame, as on the desktop. POSTs go with keepalive (within the
// browser's 64 KB limit), so the analytics post started as the page is left still arrives.

#include <cstdint>
#include <vector>

#include "engine/web/web_backend.h"

namespace platform {

class FetchWebBackend final : public engine::WebBackend {
 public:
  /// With `loopbackOnly` (the page's ?loopback=1, which the tests set) only 127.0.0.1,
  /// localhost and [::1] are reached; any other address fails at the next poll, unsent.
  explicit FetchWebBackend(bool loopbackOnly);
  ~FetchWebBackend() override;
  FetchWebBackend(const FetchWebBackend&) = delete;
  FetchWebBackend& operator=(const FetchWebBackend&) = delete;

  void Start(std::uint64_t id, const engine::WebRequestDef& def) override;
  void Cancel(std::uint64_t id) override;
  void Poll(std::vector<engine::WebCompletion>& finished) override;
  /// The browser cannot block the page; the transfers go on meanwhile.
  void WaitForActivity(int) override {}

 private:
  bool loopbackOnly_;
  int channel_;  // this backend's transfers on the JavaScript side
};

}  // namespace platform
