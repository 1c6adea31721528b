/*
 * Runs WebRequests over the curl backend, mostly against an HTTP server on this machine. Requests
 * advance, finish and call back while their WebRequests is polled, so the tests alternate a
 * bounded wait with Poll until a handle reports done. Outcomes are read from the WebRequest
 * handle, from the callback's WebResult and from the number of logged problems. The last test
 * leaves the polling to Engine::Tick.
 */
#include "engine/web/web_requests.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/desktop/curl_web_backend.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/web/web_address.h"
#include "tests/engine/web/local_server.h"
#include "tests/support/test_backends.h"

namespace engine {
namespace {

// Bounds every wait so that a fault fails the test instead of hanging it. Each round waits on
// curl's sockets and timers, not on a clock.
constexpr int kMaxRounds = 400;
// The longest a single round waits when nothing happens, so an idle test gives up after about 400
// × 0.05 = 20 s.
constexpr double kRoundSeconds = 0.05;

// Tests `finished` before each round and again after the last, so no poll is made once it holds,
// and a finish in the final round still counts.
bool PollUntil(WebRequests& web, const std::function<bool()>& finished) {
  for (int round = 0; round < kMaxRounds && !finished(); ++round) {
    web.WaitForActivity(kRoundSeconds);
    web.Poll();
  }
  return finished();
}

bool PollUntilDone(WebRequests& web, const WebRequest& request) {
  return PollUntil(web, [&] { return request.done(); });
}

// A port on 127.0.0.1 that is bound but never listens: connecting to it is refused. Holding
// the socket keeps anyone else from taking the port during the test.
class RefusingPort {
 public:
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in `address` is still 0, which asks the system to pick a free one; getsockname then
    // reads back which it was, in network byte order.
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  // A copy would close the same descriptor a second time.
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

class WebRequestsTest : public ::testing::Test {
 protected:
  // First in the fixture and so destroyed last: it is still there while the members below shut
  // down.
  LogCapture log_;
  // Declared before web_ so that transfers close before the server stops.
  testing::LocalServer server_;
  WebRequests web_{std::make_unique<CurlWebBackend>()};
};

TEST_F(WebRequestsTest, GetReturnsStatusAndBodyThroughHandleAndCallback) {
  int calls = 0;
  std::string seen;
  WebRequest request = web_.Get(server_.Url("/hello"), [&](const WebResult& result) {
    ++calls;
    seen = result.body;
  });
  // Get only queues the request: without a poll it cannot be done yet.
  EXPECT_FALSE(request.done());
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_TRUE(request.succeeded());
  EXPECT_EQ(request.status(), 200);
  EXPECT_EQ(request.body(), "hello");
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(seen, "hello");
  // Later polls and a late cancel leave a finished request as it was.
  web_.Cancel(request);
  web_.Poll();
  // The count covers the whole life of the request: neither the cancel nor the extra poll ran the
  // callback again.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(request.succeeded());
  EXPECT_FALSE(request.cancelled());
  EXPECT_EQ(log_.Problems(), 0);
}

TEST_F(WebRequestsTest, PostSendsHeadersAndBody) {
  WebRequestDef def;
  def.method = WebMethod::Post;
  def.url = server_.Url("/echo");
  def.headers = {{"Content-Type", "application/json"}, {"X-Game", "splash"}};
  def.body = R"({"event":"start","level":3})";
  WebRequest request = web_.Send(def);
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_TRUE(request.succeeded());
  EXPECT_EQ(request.body(), R"(application/json|splash|{"event":"start","level":3})");

  // The third argument becomes the Content-Type. No X-Game header is sent, so the middle field of
  // the echoed text is empty and two bars meet.
  WebRequest shortcut = web_.Post(server_.Url("/echo"), "a=1", "text/plain");
  ASSERT_TRUE(PollUntilDone(web_, shortcut));
  EXPECT_EQ(shortcut.body(), "text/plain||a=1");
}

TEST_F(WebRequestsTest, PercentEncodedQueryValueReachesServerIntact) {
  // Holds the characters that mean something in a query, and one letter of two UTF-8 bytes. Sent
  // raw, "&" would end the value early and "+" would be decoded as a space.
  const std::string value = "a b&c=d/e?f#g+h%i\xC3\xA9";
  WebRequest request = web_.Get(server_.Url("/query?v=" + PercentEncode(value)));
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_EQ(request.body(), value);
}

TEST_F(WebRequestsTest, StatusOutside2xxIsFailureThatKeepsStatusAndBody) {
  struct Case {
    int status;
    bool succeeded;
    const char* error;
  };
  // 201 shows that success is not limited to 200.
  for (const Case& c : {Case{201, true, ""}, Case{404, false, "HTTP 404"}, Case{500, false, "HTTP 500"}}) {
    SCOPED_TRACE(c.status);
    // The fixture's capture is shared by the three cases, so each must start from zero problems.
    log_.Clear();
    WebResult seen;
    WebRequest request = web_.Get(server_.Url("/status/" + std::to_string(c.status)),
                                  [&](const WebResult& result) { seen = result; });
    ASSERT_TRUE(PollUntilDone(web_, request));
    EXPECT_EQ(seen.succeeded, c.succeeded);
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.body, "status " + std::to_string(c.status));
    EXPECT_EQ(seen.error, c.error);
    EXPECT_EQ(log_.Problems(), c.succeeded ? 0 : 1) << log_.Joined();
  }
}

TEST_F(WebRequestsTest, FailureLogLineLeavesOutQueryAndCredentials) {
  WebRequest request = web_.Get(server_.Url("/status/500?key=TOPSECRET").insert(7, "user:hunter2@"));
  ASSERT_TRUE(PollUntilDone(web_, request));
  ASSERT_EQ(log_.Problems(), 1);
  // The line must still tell which request failed: method, host and path stay in it.
  EXPECT_TRUE(log_.Contains("GET http://127.0.0.1:")) << log_.Joined();
  EXPECT_TRUE(log_.Contains("/status/500 failed: HTTP 500")) << log_.Joined();
  EXPECT_FALSE(log_.Contains("TOPSECRET"));
  EXPECT_FALSE(log_.Contains("hunter2"));
}

TEST_F(WebRequestsTest, RefusedConnectionFailsWithoutStatus) {
  // Must outlive the request: while the socket is held, the port cannot pass to a program that
  // would answer.
  RefusingPort port;
  WebRequest request = web_.Get(port.Url());
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.status(), 0);
  EXPECT_NE(request.error(), "");
  EXPECT_EQ(log_.Problems(), 1);
}

TEST_F(WebRequestsTest, TotalTimeoutEndsARequestTheServerHolds) {
  WebRequestDef def;
  def.url = server_.Url("/held");
  // Far below the 20 s or so that PollUntil allows, so it is the request's own limit that ends it.
  // The server's handler stays blocked until the fixture's server releases it on destruction.
  def.totalTimeoutSeconds = 0.2;
  WebRequest request = web_.Send(def);
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.status(), 0);
  EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
  EXPECT_EQ(log_.Problems(), 1);
}

TEST_F(WebRequestsTest, OversizedResponseFailsInsteadOfGrowing) {
  WebRequestDef def;
  def.url = server_.Url("/big");
  // Half of the 2048 bytes that the route sends.
  def.maxResponseBytes = 1024;
  WebRequest request = web_.Send(def);
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.error(), "response larger than 1024 bytes");
}

TEST_F(WebRequestsTest, AnInflatingAnswerStopsAtTheLimitOrIsKeptAsReceived) {
  WebRequestDef def;
  def.url = server_.Url("/inflating");
  // The limit of 1048576 bytes applies to what the body becomes after decoding. The compressed
  // body fits under it, the 64 MB it inflates to does not, so the two requests end differently
  // under the same limit.
  def.maxResponseBytes = 1u << 20;
  WebRequest inflated = web_.Send(def);
  // The first Send is already finished with `def`, so this change reaches the second request
  // alone.
  def.decodeContent = false;
  WebRequest asReceived = web_.Send(def);
  ASSERT_TRUE(PollUntil(web_, [&] { return inflated.done() && asReceived.done(); }));
  EXPECT_FALSE(inflated.succeeded());
  EXPECT_EQ(inflated.error(), "response larger than 1048576 bytes");
  ASSERT_TRUE(asReceived.succeeded()) << asReceived.error();
  EXPECT_EQ(asReceived.body(), testing::LocalServer::InflatingBody()) << "nothing inflated";
  EXPECT_LT(asReceived.body().size(), 1u << 20);
  // The body moves out of the handle, not copied.
  WebRequest copy = asReceived;
  // Copies of a handle share one result: taking the body through `copy` also empties it for
  // `asReceived`.
  EXPECT_EQ(copy.TakeBody().size(), testing::LocalServer::InflatingBody().size());
  EXPECT_TRUE(asReceived.body().empty());
}

TEST_F(WebRequestsTest, RedirectToAnotherSchemeIsNotFollowed) {
  WebRequest request = web_.Get(server_.Url("/to-file"));
  ASSERT_TRUE(PollUntilDone(web_, request));
  EXPECT_FALSE(request.succeeded());
  // This text would be in the body if the redirect had been followed and the file read.
  EXPECT_EQ(request.body().find("root:"), std::string::npos);
  EXPECT_EQ(log_.Problems(), 1);
}

TEST_F(WebRequestsTest, APostRedirectedKeepsItsMethodAndBody) {
  // For some of these statuses HTTP clients commonly switch to GET. The echo route answers only
  // POST, so a changed method would fail here, and a dropped body would show in the echoed text.
  for (const char* status : {"301", "302", "303", "307", "308"}) {
    WebRequest request = web_.Post(server_.Url(std::string("/moved/") + status), R"({"nb_win":1})", "application/json");
    ASSERT_TRUE(PollUntilDone(web_, request)) << status;
    EXPECT_TRUE(request.succeeded()) << status << ": " << request.error();
    EXPECT_EQ(request.body(), R"(application/json||{"nb_win":1})") << status;
  }
}

TEST_F(WebRequestsTest, ALoopbackOnlyRunReachesNothingButThisMachine) {
  ::setenv("SR_WEB_LOOPBACK_ONLY", "1", 1);
  // A new instance, because the fixture's `web_` was built before the variable was set.
  WebRequests guarded{std::make_unique<CurlWebBackend>()};
  WebRequest outside = guarded.Get("https://analytics.example.com/v6/analytics/session");
  // Its first address is local and allowed; only the redirect leads away. The rule must therefore
  // hold for each hop and not just for the address given to Get.
  WebRequest bounced = guarded.Get(server_.Url("/to-elsewhere"));
  // The control case: with the guard on, requests to this machine still work.
  WebRequest local = guarded.Get(server_.Url("/hello"));
  ASSERT_TRUE(PollUntil(guarded, [&] { return guarded.inFlight() == 0; }));
  EXPECT_FALSE(outside.succeeded());
  EXPECT_NE(outside.error().find("127.0.0.1"), std::string::npos) << outside.error();
  EXPECT_FALSE(bounced.succeeded()) << "the redirect away from this machine is refused";
  EXPECT_TRUE(local.succeeded()) << local.error();
}

TEST_F(WebRequestsTest, ManyRequestsInFlightEachGetTheirOwnAnswer) {
  constexpr int kCount = 64;
  // Sized up front and written by index, so answers may arrive in any order. The callbacks run
  // after the loop has ended, which is why `i` is captured by value.
  std::vector<std::string> bodies(kCount);
  std::vector<WebRequest> requests;
  for (int i = 0; i < kCount; ++i) {
    requests.push_back(web_.Get(server_.Url("/item/" + std::to_string(i)),
                                [&bodies, i](const WebResult& result) { bodies[i] = result.body; }));
  }
  // None has finished inside Get, so all 64 are pending together.
  EXPECT_EQ(web_.inFlight(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(PollUntil(web_, [&] { return web_.inFlight() == 0; }));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_TRUE(requests[i].succeeded()) << i << ": " << requests[i].error();
    EXPECT_EQ(bodies[i], "item " + std::to_string(i));
  }
}

TEST_F(WebRequestsTest, CallbackCanCancelOneRequestAndStartAnother) {
  bool heldCallbackRan = false;
  WebRequest held = web_.Get(server_.Url("/held"), [&](const WebResult&) { heldCallbackRan = true; });
  // Declared before `first` because that request's callback assigns to it; until then it is an
  // empty handle that is never done.
  WebRequest next;
  WebRequest first = web_.Get(server_.Url("/hello"), [&](const WebResult&) {
    // Both calls run inside Poll while it delivers the result of `first`, so Poll must cope with
    // requests being removed and added under it.
    web_.Cancel(held);
    next = web_.Get(server_.Url("/item/7"));
  });
  ASSERT_TRUE(PollUntilDone(web_, first));
  // The cancel took effect at once: `held` is done although the server has not answered it.
  EXPECT_TRUE(held.done());
  EXPECT_TRUE(held.cancelled());
  EXPECT_EQ(held.error(), "cancelled");
  ASSERT_TRUE(PollUntilDone(web_, next));
  EXPECT_EQ(next.body(), "item 7");
  // Lets the server answer the cancelled request after all; the poll that follows must not bring
  // its callback back.
  server_.Release();
  web_.Poll();
  EXPECT_FALSE(heldCallbackRan);
  EXPECT_EQ(web_.inFlight(), 0u);
}

TEST_F(WebRequestsTest, DestroyingWebRequestsCancelsWithoutCallingBack) {
  // Held by pointer so that the test can destroy it while a request is still in flight.
  auto web = std::make_unique<WebRequests>(std::make_unique<CurlWebBackend>());
  bool called = false;
  WebRequest request = web->Get(server_.Url("/held"), [&](const WebResult&) { called = true; });
  web->Poll();
  web.reset();
  // The handle outlives the object that made it and can still be read, so it must keep its state
  // alive by itself.
  EXPECT_TRUE(request.done());
  EXPECT_TRUE(request.cancelled());
  EXPECT_FALSE(request.succeeded());
  EXPECT_FALSE(called);
}

TEST(WebRequestsInput, UnsendableRequestsFailOnTheNextPollWithOneLogLine) {
  struct Case {
    const char* name;
    std::string url;
    std::vector<WebHeader> headers;
  };
  // The last two addresses are fine and fail by their headers alone. A line break inside a value
  // would otherwise end that header and begin another one.
  const std::vector<Case> cases = {
      {"file scheme", "file:///etc/passwd", {}},
      {"ftp scheme", "ftp://127.0.0.1/", {}},
      {"no scheme", "not a url", {}},
      {"empty", "", {}},
      {"space in address", "http://127.0.0.1/a b", {}},
      {"header value with CRLF", "http://127.0.0.1/", {{"X-A", "1\r\nX-Injected: 1"}}},
      {"header name with space", "http://127.0.0.1/", {{"Bad Name", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    WebRequests web{std::make_unique<CurlWebBackend>()};
    int calls = 0;
    WebRequestDef def;
    def.url = c.url;
    def.headers = c.headers;
    WebRequest request = web.Send(def, [&](const WebResult&) { ++calls; });
    // Even a request refused at once reports later, so a callback never runs before the caller has
    // its handle.
    EXPECT_EQ(calls, 0) << "reported from inside Send";
    EXPECT_FALSE(request.done());
    // One poll without any wait is enough, since no network is involved.
    web.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request.done());
    EXPECT_FALSE(request.succeeded());
    EXPECT_NE(request.error(), "");
    EXPECT_EQ(log.Problems(), 1) << log.Joined();
  }
}

TEST(WebRequestHandle, EmptyHandleReadsAsNeverDoneAndIsIgnoredByCancel) {
  WebRequests web{std::make_unique<CurlWebBackend>()};
  WebRequest empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.done());
  // Reading the body of an empty handle gives empty text, so a caller need not test IsValid first.
  EXPECT_EQ(empty.body(), "");
  web.Cancel(empty);
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST(WebRequestHandle, CancelIgnoresAHandleFromAnotherWebRequests) {
  LogCapture log;
  WebRequests mine{std::make_unique<CurlWebBackend>()};
  WebRequests other{std::make_unique<CurlWebBackend>()};
  // Neither address can be sent, and nothing is polled here, so both requests are still pending
  // when Cancel is called.
  WebRequest theirs = other.Get("not a url");
  WebRequest ours = mine.Get("also not a url");  // same id as `theirs` in a fresh instance
  mine.Cancel(theirs);
  // The ids are equal, so Cancel has to tell the handles apart by their owner as well.
  EXPECT_FALSE(ours.cancelled());
  EXPECT_EQ(mine.inFlight(), 1u);
}

TEST(EngineWeb, TickPollsRequestsAndRunsTheirCallbacks) {
  // Declared before the engine, so it is still running when the engine and its requests are
  // destroyed.
  testing::LocalServer server;
  Engine engine{engine::testing::WithTestBackends({})};
  int calls = 0;
  WebRequest request = engine.web().Get(server.Url("/hello"), [&](const WebResult&) { ++calls; });
  // Nothing here calls Poll: only Tick can finish the request.
  for (int round = 0; round < kMaxRounds && !request.done(); ++round) {
    // Only waits for network activity; the callback is left to the Tick that follows.
    engine.web().WaitForActivity(kRoundSeconds);
    engine.Tick(1.0 / 60.0);
  }
  EXPECT_TRUE(request.succeeded());
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
