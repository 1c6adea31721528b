#pragma once
// WebRequests: starts asynchronous GET and POST requests and finishes them from Poll, which the
// engine calls once per frame right after the clock advances. Poll never waits on the network.
//
// Callbacks run only from Poll, on the polling thread, exactly once per request that was not
// cancelled — never from inside Send, so a caller always holds its handle before it hears back.
// A callback may start new requests and cancel any other; a request cancelled before its
// callback ran is never reported. A callback must not destroy the WebRequests that runs it.
// Destroying WebRequests cancels everything in flight without
// calling anything. Every failure (bad address, refused, timed out, non-2xx) logs one warning;
// logged addresses lose their query and credentials, which may carry keys.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/web/web_backend.h"
#include "engine/web/web_request.h"

namespace engine {

class WebRequests {
 public:
  /// Runs on `backend` (not null), which it owns: the engine's comes from EngineConfig::backends.
  explicit WebRequests(std::unique_ptr<WebBackend> backend);
  ~WebRequests();
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  /// Starts a request; `onDone` (may be empty) is kept until it runs or the request is cancelled.
  WebRequest Send(WebRequestDef def, WebCallback onDone = {});
  /// GET `url` with the default timeouts.
  WebRequest Get(std::string url, WebCallback onDone = {});
  /// POST `body` to `url` as `contentType` (e.g. "application/json") with the default timeouts.
  WebRequest Post(std::string url, std::string body, std::string contentType, WebCallback onDone = {});
  /// Stops a request still in flight: it reads done and cancelled, its callback never runs.
  /// Finished, empty or foreign handles are left as they are.
  void Cancel(const WebRequest& request);
  /// Cancels every request in flight.
  void CancelAll();

  /// Advances transfers without waiting and runs the callbacks of those that finished.
  void Poll();
  /// Blocks for at most `maxSeconds` until a transfer has work; returns at once when nothing
  /// is in flight. For tools and tests that wait on the network; never on the frame path.
  void WaitForActivity(double maxSeconds);
  /// Requests started and neither finished nor cancelled.
  std::size_t inFlight() const { return pending_.size(); }

 private:
  struct Pending {
    std::shared_ptr<WebRequest::State> state;
    WebCallback onDone;
    std::string description;  // method and address without query, for log lines
  };
  void Finish(std::uint64_t id, WebResponse response);
  void FailBeforeStart(std::uint64_t id, std::string error);
  static void MarkCancelled(WebResult& result);

  std::unique_ptr<WebBackend> backend_;
  std::unordered_map<std::uint64_t, Pending> pending_;
  // Requests refused before reaching the backend, reported by the next Poll.
  std::vector<WebCompletion> refused_;
  // Ids start at 1 and never repeat, so a stale id can never name a newer request.
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
