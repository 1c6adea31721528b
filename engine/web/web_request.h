#pragma once
// One web request: what to send (WebRequestDef), what came back (WebResult) and the handle a
// caller keeps to read it (WebRequest). WebRequests (web_requests.h) runs them.
//
// A request succeeds only when the transfer completed and the HTTP status is 2xx. Any other
// status is a failure that keeps its status and body, with the error "HTTP <status>", so
// callers tell success from failure with one flag and still see what the server said.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WebMethod { Get, Post };

struct WebHeader {
  std::string name;
  std::string value;
};

struct WebRequestDef {
  WebMethod method = WebMethod::Get;
  /// http:// or https:// only; anything else fails without a transfer.
  std::string url;
  /// Sent as given; names must be HTTP tokens and values free of CR, LF and NUL.
  std::vector<WebHeader> headers;
  /// Sent as the body of a POST; ignored for GET.
  std::string body;
  /// Seconds to establish the connection (TCP and TLS). There is always a limit: values
  /// below a millisecond are raised to one.
  double connectTimeoutSeconds = 10;
  /// Seconds for the whole transfer, connection included; raised to a millisecond like above.
  double totalTimeoutSeconds = 30;
  /// A larger response fails the request instead of growing without bound. The limit holds
  /// for the bytes received (a Content-Length above it fails at once) and for the body once
  /// decoded, so a small compressed answer cannot inflate past it either.
  std::size_t maxResponseBytes = 8u << 20;
  /// Ask for compressed answers and inflate them. Off for bodies that are compressed already
  /// (videos): the body is then exactly the bytes received, and nothing is inflated.
  bool decodeContent = true;
};

struct WebResult {
  bool done = false;
  /// Transfer completed with a 2xx status.
  bool succeeded = false;
  /// Stopped by WebRequests::Cancel or by the destruction of its WebRequests.
  bool cancelled = false;
  /// HTTP status of the response; 0 when none arrived.
  long status = 0;
  std::string body;
  /// Empty on success; "HTTP 404", "cancelled" or the transport's own words otherwise.
  std::string error;
};

/// Runs once, on the thread that polls, with the finished result (not retained after the call).
using WebCallback = std::function<void(const WebResult&)>;

/// Handle to a request. Cheap to copy; every copy reads the same request. It stays readable
/// after completion, after cancellation and after its WebRequests is destroyed. An empty
/// handle (default-constructed) reads as never done.
class WebRequest {
 public:
  WebRequest() = default;

  /// False for an empty handle.
  bool IsValid() const { return state_ != nullptr; }
  /// Fields of result(), by value or by a reference that lives as long as the handle.
  bool done() const { return result().done; }
  bool succeeded() const { return result().succeeded; }
  bool cancelled() const { return result().cancelled; }
  long status() const { return result().status; }
  const std::string& body() const { return result().body; }
  const std::string& error() const { return result().error; }
  /// The whole result; a reference valid while this handle (or a copy) lives.
  const WebResult& result() const;
  /// Moves the body out of a finished request (every copy of the handle then reads it empty),
  /// so a large body is never copied; empty for an empty handle.
  std::string TakeBody();

 private:
  friend class WebRequests;
  struct State {
    std::uint64_t id = 0;
    WebResult result;
  };
  explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
