/*
 * Keeps one Pending entry per request from Send until Finish or a cancel removes it; the caller's
 * handle shares the entry's State, which is how the outcome reaches it. Transfers finished by the
 * backend and requests refused here both become WebCompletions, so Poll can pass them alike to
 * Finish, which judges the response, logs a failure and then runs the callback.
 */
#include "engine/web/web_requests.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "engine/web/web_address.h"

namespace engine {

namespace {

const char* MethodName(WebMethod method) { return method == WebMethod::Post ? "POST" : "GET"; }

bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A CR or LF in a header would let the caller's data write further headers or a second request.
bool IsSafeHeader(const WebHeader& header) {
  const bool nameOk = !header.name.empty() && std::all_of(header.name.begin(), header.name.end(), IsTokenChar);
  // The explicit length 3 is what brings NUL into the set: built from the literal alone, the view
  // would stop after the LF.
  const bool valueOk = header.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
  return nameOk && valueOk;
}

/// Why `def` cannot be sent, or empty when it can.
std::string ReasonToRefuse(const WebRequestDef& def) {
  if (!IsWebAddress(def.url)) return "not an http or https address";
  for (const WebHeader& header : def.headers) {
    // A refused name may hold control bytes, so it is escaped for the log; the value is left out.
    if (!IsSafeHeader(header)) return "invalid header '" + AddressForLog(header.name) + "'";
  }
  return {};
}

WebResult JudgeResponse(WebResponse response) {
  WebResult result;
  result.done = true;
  result.status = response.status;
  result.body = std::move(response.body);
  // A transport error outweighs the status: 200 with a transfer cut short still fails, keeping its
  // status and whatever body came. Without one, 204 succeeds and 304 fails as "HTTP 304".
  if (!response.transportError.empty()) {
    result.error = std::move(response.transportError);
  } else if (response.status < 200 || response.status > 299) {
    result.error = "HTTP " + std::to_string(response.status);
  } else {
    result.succeeded = true;
  }
  return result;
}

}  // namespace

WebRequests::WebRequests(std::unique_ptr<WebBackend> backend) : backend_(std::move(backend)) {}

WebRequests::~WebRequests() { CancelAll(); }

WebRequest WebRequests::Send(WebRequestDef def, WebCallback onDone) {
  const std::uint64_t id = nextId_++;
  auto state = std::make_shared<WebRequest::State>();
  state->id = id;
  std::string description = std::string(MethodName(def.method)) + " " + AddressForLog(def.url);
  // Registered before the address and headers are checked, so that Finish finds an entry for a
  // refused request too.
  pending_.emplace(id, Pending{state, std::move(onDone), std::move(description)});
  if (std::string reason = ReasonToRefuse(def); !reason.empty()) {
    FailBeforeStart(id, std::move(reason));
  } else {
    backend_->Start(id, def);
  }
  return WebRequest(std::move(state));
}

WebRequest WebRequests::Get(std::string url, WebCallback onDone) {
  WebRequestDef def;
  def.url = std::move(url);
  return Send(std::move(def), std::move(onDone));
}

WebRequest WebRequests::Post(std::string url, std::string body, std::string contentType,
                             WebCallback onDone) {
  WebRequestDef def;
  def.method = WebMethod::Post;
  def.url = std::move(url);
  def.headers.push_back({"Content-Type", std::move(contentType)});
  def.body = std::move(body);
  return Send(std::move(def), std::move(onDone));
}

void WebRequests::FailBeforeStart(std::uint64_t id, std::string error) {
  refused_.push_back({id, {.status = 0, .body = {}, .transportError = std::move(error)}});
}

void WebRequests::MarkCancelled(WebResult& result) {
  result.done = true;
  result.cancelled = true;
  result.error = "cancelled";
}

void WebRequests::Cancel(const WebRequest& request) {
  if (!request.state_) return;
  const auto found = pending_.find(request.state_->id);
  // Each WebRequests counts its ids from 1, so a handle from another one can carry the same id;
  // comparing the state pointers tells them apart.
  if (found == pending_.end() || found->second.state != request.state_) return;
  MarkCancelled(found->second.state->result);
  backend_->Cancel(found->first);
  // Must run before the entry is erased, because the comparison still reads the id through
  // `found`.
  std::erase_if(refused_, [&](const WebCompletion& c) { return c.id == found->first; });
  pending_.erase(found);
}

void WebRequests::CancelAll() {
  for (auto& [id, pending] : pending_) {
    MarkCancelled(pending.state->result);
    backend_->Cancel(id);
  }
  pending_.clear();
  refused_.clear();
}

void WebRequests::Poll() {
  // Swapped out first: callbacks below may start requests, which must wait for the next Poll.
  std::vector<WebCompletion> finished;
  finished.swap(refused_);
  backend_->Poll(finished);
  for (WebCompletion& completion : finished) Finish(completion.id, std::move(completion.response));
}

void WebRequests::Finish(std::uint64_t id, WebResponse response) {
  const auto found = pending_.find(id);
  if (found == pending_.end()) return;  // cancelled by an earlier callback of this Poll
  // Moved out and erased before the callback runs: a callback that sends a request can rehash
  // pending_ and invalidate `found`. The local copy also keeps the state behind `result` alive if
  // the caller drops its handle.
  Pending pending = std::move(found->second);
  pending_.erase(found);
  pending.state->result = JudgeResponse(std::move(response));
  const WebResult& result = pending.state->result;
  if (!result.succeeded) log::Warning("web: " + pending.description + " failed: " + result.error);
  if (pending.onDone) pending.onDone(result);
}

void WebRequests::WaitForActivity(double maxSeconds) {
  if (pending_.empty() || !refused_.empty()) return;
  // Seconds become whole milliseconds: 0.25 gives 250, a negative wait gives 0, and the one-hour
  // cap keeps the product within int.
  backend_->WaitForActivity(static_cast<int>(std::clamp(maxSeconds, 0.0, 3600.0) * 1000.0));
}

}  // namespace engine
