#pragma once
// Desktop web backend: libcurl's multi interface. Poll runs curl_multi_perform and reads the
// finished transfers; it never waits, so a frame is never held up by the network. Every
// transfer verifies TLS peers and host names, speaks only http and https (redirects included,
// so a server cannot bounce us to file:// or elsewhere) and never raises signals. A redirected
// POST keeps its method and body, whatever the redirect's status (307/308 semantics).
//
// With SR_WEB_LOOPBACK_ONLY=1 in the environment (the test suite sets it) only 127.0.0.1,
// ::1 and localhost are reached: any other host fails at once with one error, before any
// name lookup, and a redirect elsewhere is refused at connect time.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/web/web_backend.h"

namespace engine {

class CurlWebBackend final : public WebBackend {
 public:
  CurlWebBackend();
  ~CurlWebBackend() override;
  CurlWebBackend(const CurlWebBackend&) = delete;
  CurlWebBackend& operator=(const CurlWebBackend&) = delete;

  void Start(std::uint64_t id, const WebRequestDef& def) override;
  void Cancel(std::uint64_t id) override;
  void Poll(std::vector<WebCompletion>& finished) override;
  void WaitForActivity(int maxMilliseconds) override;

 private:
  struct Transfer;
  // Holds libcurl's process-wide initialisation (reference-counted by curl) for our lifetime.
  struct LibraryUse {
    LibraryUse();
    ~LibraryUse();
    LibraryUse(const LibraryUse&) = delete;
    LibraryUse& operator=(const LibraryUse&) = delete;
  };
  struct MultiDeleter {
    void operator()(void* multi) const;
  };
  void ReportLater(std::uint64_t id, std::string error);
  bool loopbackOnly_ = false;
  void CollectFinishedTransfers(std::vector<WebCompletion>& finished);

  // Declared in the order of teardown in reverse: transfers leave the multi handle, which goes
  // before the library is released.
  LibraryUse library_;
  std::unique_ptr<void, MultiDeleter> multi_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  // Transfers that failed before reaching curl, reported by the next Poll.
  std::vector<WebCompletion> failedToStart_;
};

}  // namespace engine
