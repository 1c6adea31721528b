/*
 * Runs web requests through JavaScript's fetch and hands the results back by polling. Start passes
 * a request over as JSON; when the transfer ends, its result joins the channel's finished list,
 * and Poll takes that list and copies each body across separately. An integer channel ties a
 * backend object to its JavaScript state from constructor to destructor. Refusals, timeouts and
 * network errors come back through Poll just as successes do.
 */
#include "platform/web/fetch_web_backend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

// The JavaScript side keeps, per backend ("channel"), the transfers in flight (their abort
// controllers), those finished but not yet polled, and those the last poll took, whose bodies
// (bytes as received: a video is no text) are copied out one by one.
// clang-format off
EM_JS(int, OpenFetchChannel, (), {
  Module.srFetch = Module.srFetch || {next: 1, channels: {}};
  const channel = Module.srFetch.next++;
  Module.srFetch.channels[channel] = {running: new Map(), finished: [], taken: []};
  return channel;
});

// The callbacks of aborted transfers hold the channel object itself, so they can still run after
// the delete; their results go into an object that is no longer polled.
EM_JS(void, CloseFetchChannel, (int channel), {
  const c = Module.srFetch.channels[channel];
  for (const controller of c.running.values()) controller.abort();
  delete Module.srFetch.channels[channel];
});

// The id's presence in `running` decides whether a result is reported: finish removes it and
// queues one result, or does nothing if it is already gone. The timer covers the body too, as only
// finish clears it, and a timeout's abort leaves the id in place so that the failure is reported.
EM_JS(void, StartFetch, (int channel, double id, const char* requestText), {
  const c = Module.srFetch.channels[channel];
  const request = JSON.parse(UTF8ToString(requestText));
  const controller = new AbortController();
  c.running.set(id, controller);
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; controller.abort(); }, request.timeoutMs);
  const finish = (status, body, error) => {
    clearTimeout(timer);
    if (!c.running.delete(id)) return;  // cancelled
    c.finished.push({id, status, body, error});
  };
  let host = "";
  try { host = new URL(request.url).hostname; } catch (e) {}
  if (request.loopbackOnly && !["127.0.0.1", "localhost", "[::1]"].includes(host)) {
    finish(0, new Uint8Array(0), "refused: this page may only reach 127.0.0.1 (?loopback=1)");
    return;
  }
  const init = {method: request.method, headers: request.headers, signal: controller.signal,
                keepalive: request.method === "POST" && request.body.length < 60000};
  if (request.method === "POST") init.body = request.body;
  fetch(request.url, init).then(async (response) => {
    const bytes = new Uint8Array(await response.arrayBuffer());
    if (bytes.length > request.maxBytes) {
      // The length is checked once the whole body has arrived. The status is kept and the body
      // dropped; a body of exactly maxBytes passes.
      finish(response.status, new Uint8Array(0), "response larger than " + request.maxBytes + " bytes");
      return;
    }
    finish(response.status, bytes, "");
  }).catch((e) => finish(0, new Uint8Array(0), timedOut ? "timed out after " + request.timeoutMs + " ms" : String(e)));
});

// Removing the id before the abort is what silences the transfer. One that has already finished is
// no longer in `running`, so its result stays queued for Poll.
EM_JS(void, CancelFetch, (int channel, double id), {
  const c = Module.srFetch.channels[channel];
  const controller = c.running.get(id);
  if (!controller) return;
  c.running.delete(id);
  controller.abort();
});

// The finished transfers without their bodies, each with its body's size; the bodies wait
// for CopyTakenFetchBody.
EM_JS(char*, TakeFinishedFetches, (int channel), {
  const c = Module.srFetch.channels[channel];
  if (c.finished.length === 0) return 0;
  c.taken = c.finished;
  c.finished = [];
  return allocateUTF8(JSON.stringify(c.taken.map((f) => ({id: f.id, status: f.status, error: f.error, size: f.body.length}))));
});

// Copies the body of the `index`th transfer the last take returned into `out` and lets it go.
EM_JS(void, CopyTakenFetchBody, (int channel, int index, char* out), {
  const c = Module.srFetch.channels[channel];
  HEAPU8.set(c.taken[index].body, out);
  c.taken[index].body = null;
});
// clang-format on

}  // namespace

FetchWebBackend::FetchWebBackend(bool loopbackOnly) : loopbackOnly_(loopbackOnly), channel_(OpenFetchChannel()) {}

FetchWebBackend::~FetchWebBackend() { CloseFetchChannel(channel_); }

void FetchWebBackend::Start(std::uint64_t id, const engine::WebRequestDef& def) {
  nlohmann::json headers = nlohmann::json::object();
  for (const engine::WebHeader& h : def.headers) headers[h.name] = h.value;
  // A zero or negative timeout becomes 1 ms; 2.5 s is sent as 2500.
  const double seconds = std::max(0.001, def.totalTimeoutSeconds);
  const nlohmann::json request = {
      {"method", def.method == engine::WebMethod::Post ? "POST" : "GET"},
      {"url", def.url},
      {"headers", std::move(headers)},
      {"body", def.body},
      {"timeoutMs", static_cast<long>(seconds * 1000)},
      {"maxBytes", def.maxResponseBytes},
      {"loopbackOnly", loopbackOnly_},
  };
  // A strict dump would throw on text that is not valid UTF-8; here the bad bytes become U+FFFD.
  // The id crosses as a double, exact up to 2^53.
  StartFetch(channel_, static_cast<double>(id), request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void FetchWebBackend::Cancel(std::uint64_t id) { CancelFetch(channel_, static_cast<double>(id)); }

void FetchWebBackend::Poll(std::vector<engine::WebCompletion>& finished) {
  char* raw = TakeFinishedFetches(channel_);
  // Null means that nothing has finished since the last poll.
  if (!raw) return;
  const nlohmann::json done = nlohmann::json::parse(raw, nullptr, false);
  std::free(raw);
  if (!done.is_array()) return;
  int index = 0;
  // The array keeps the order of `taken`, so the position in it selects the body to copy.
  for (const nlohmann::json& d : done) {
    engine::WebCompletion completion;
    completion.id = d.value("id", std::uint64_t{0});
    completion.response.status = d.value("status", 0L);
    // The string needs its full size first, because JavaScript writes straight into its memory.
    completion.response.body.resize(d.value("size", std::size_t{0}));
    CopyTakenFetchBody(channel_, index++, completion.response.body.data());
    completion.response.transportError = d.value("error", std::string());
    finished.push_back(std::move(completion));
  }
}

}  // namespace platform
