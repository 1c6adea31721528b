#include "engine/backends/desktop/curl_web_backend.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr long kMaxConnectionsPerHost = 6;

long ToMilliseconds(double seconds) {
  // curl reads 0 as "no limit"; a transfer here always has one.
  return std::max(1L, static_cast<long>(seconds * 1000.0));
}

std::string HeaderLine(const WebHeader& header) { return header.name + ": " + header.value; }

bool LoopbackOnlyRequested() {
  const char* value = std::getenv("SR_WEB_LOOPBACK_ONLY");
  return value && *value && std::strcmp(value, "0") != 0;
}

bool IsLoopbackHost(const std::string& url) {
  CURLU* parsed = curl_url();
  char* host = nullptr;
  const bool read = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  const std::string name = read && host ? host : "";
  curl_free(host);
  curl_url_cleanup(parsed);
  return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// Refuses a socket to anything but the loopback addresses (a redirect to another host).
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  bool loopback = false;
  if (address->family == AF_INET) {
    in_addr_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr.s_addr);
    loopback = (ip >> 24) == 127;
  } else if (address->family == AF_INET6) {
    loopback = IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr);
  }
  if (!loopback) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

// Owns one easy handle and everything curl reads from or writes to while it runs.
struct CurlWebBackend::Transfer {
  Transfer(CURLM* multiHandle, std::uint64_t transferId, const WebRequestDef& def)
      : multi(multiHandle), id(transferId), easy(curl_easy_init()), requestBody(def.body),
        maxResponseBytes(def.maxResponseBytes) {}
  ~Transfer() {
    if (attached) curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  bool Configure(const WebRequestDef& def);
  bool AddHeader(const std::string& line);
  std::string ErrorText(CURLcode code) const;
  void ReserveForAnnouncedLength();
  static std::size_t AppendToBody(char* data, std::size_t size, std::size_t count, void* self);
  static int StopPastTheLimit(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t);

  CURLM* multi;
  std::uint64_t id;
  CURL* easy;
  curl_slist* headers = nullptr;
  std::string requestBody;
  std::string responseBody;
  std::size_t maxResponseBytes;
  bool tooLarge = false;
  bool attached = false;
  bool loopbackOnly = false;  // refuse sockets to anything but 127.0.0.1 and ::1
  char errorText[CURL_ERROR_SIZE] = {};
};

bool CurlWebBackend::Transfer::AddHeader(const std::string& line) {
  curl_slist* grown = curl_slist_append(headers, line.c_str());
  if (!grown) return false;
  headers = grown;
  return true;
}

bool CurlWebBackend::Transfer::Configure(const WebRequestDef& def) {
  if (!easy) return false;
  for (const WebHeader& header : def.headers) {
    if (!AddHeader(HeaderLine(header))) return false;
  }
  // Without this curl waits for a "100 Continue" before large bodies, which some servers
  // never send.
  if (!AddHeader("Expect:")) return false;
  bool ok = true;
  auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
  set(CURLOPT_URL, def.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(def.connectTimeoutSeconds));
  set(CURLOPT_TIMEOUT_MS, ToMilliseconds(def.totalTimeoutSeconds));
  if (def.decodeContent) {
    set(CURLOPT_ACCEPT_ENCODING, "");
  } else {
    // The body is kept as received, whatever encoding the server claims.
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
  }
  // The size limit on the wire: a Content-Length above it fails before the body comes, and
  // the progress callback stops a body that keeps coming (compressed or not).
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes));
  set(CURLOPT_NOPROGRESS, 0L);
  set(CURLOPT_XFERINFOFUNCTION, &Transfer::StopPastTheLimit);
  set(CURLOPT_XFERINFODATA, this);
  set(CURLOPT_HTTPHEADER, headers);
  set(CURLOPT_ERRORBUFFER, errorText);
  set(CURLOPT_WRITEFUNCTION, &Transfer::AppendToBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_PRIVATE, this);
  if (loopbackOnly) set(CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
  if (def.method == WebMethod::Post) {
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, requestBody.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
    // A redirected POST stays a POST with its body (curl would otherwise turn a 301, 302 or
    // 303 into a GET and drop the body, and the server would never see the document).
    set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
  }
  return ok;
}

std::size_t CurlWebBackend::Transfer::AppendToBody(char* data, std::size_t size, std::size_t count,
                                                   void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  if (transfer->responseBody.size() + bytes > transfer->maxResponseBytes) {
    transfer->tooLarge = true;
    return 0;  // curl stops the transfer with a write error
  }
  if (transfer->responseBody.empty()) transfer->ReserveForAnnouncedLength();
  transfer->responseBody.append(data, bytes);
  return bytes;
}

// Grown once to the announced length (within the limit), not by doubling, so a large body
// costs its size in memory and no more.
void CurlWebBackend::Transfer::ReserveForAnnouncedLength() {
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0) return;
  responseBody.reserve(std::min(static_cast<std::size_t>(length), maxResponseBytes));
}

int CurlWebBackend::Transfer::StopPastTheLimit(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(self);
  if (downloaded <= static_cast<curl_off_t>(transfer->maxResponseBytes)) return 0;
  transfer->tooLarge = true;
  return 1;  // curl stops the transfer
}

std::string CurlWebBackend::Transfer::ErrorText(CURLcode code) const {
  if (code == CURLE_OK) return {};
  if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return "response larger than " + std::to_string(maxResponseBytes) + " bytes";
  if (errorText[0] != '\0') return errorText;
  return curl_easy_strerror(code);
}

CurlWebBackend::LibraryUse::LibraryUse() { curl_global_init(CURL_GLOBAL_DEFAULT); }
CurlWebBackend::LibraryUse::~LibraryUse() { curl_global_cleanup(); }

void CurlWebBackend::MultiDeleter::operator()(void* multi) const { curl_multi_cleanup(multi); }

CurlWebBackend::CurlWebBackend() : multi_(curl_multi_init()) {
  if (!multi_) {
    log::Error("web: libcurl could not create a multi handle; every request will fail");
    return;
  }
  // Like a browser: a few connections per host, reused, with further transfers queued by curl.
  // A burst of analytics posts then neither floods the server nor runs out of sockets.
  curl_multi_setopt(multi_.get(), CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  loopbackOnly_ = LoopbackOnlyRequested();
}

CurlWebBackend::~CurlWebBackend() { transfers_.clear(); }

void CurlWebBackend::Start(std::uint64_t id, const WebRequestDef& def) {
  if (!multi_) return ReportLater(id, "libcurl is not available");
  if (loopbackOnly_ && !IsLoopbackHost(def.url))
    return ReportLater(id, "refused: this run may only reach 127.0.0.1 (SR_WEB_LOOPBACK_ONLY)");
  auto transfer = std::make_unique<Transfer>(multi_.get(), id, def);
  transfer->loopbackOnly = loopbackOnly_;
  if (!transfer->Configure(def)) return ReportLater(id, "libcurl refused the request options");
  if (curl_multi_add_handle(multi_.get(), transfer->easy) != CURLM_OK) {
    return ReportLater(id, "libcurl could not start the transfer");
  }
  transfer->attached = true;
  transfers_.emplace(id, std::move(transfer));
}

void CurlWebBackend::ReportLater(std::uint64_t id, std::string error) {
  failedToStart_.push_back({id, {.status = 0, .body = {}, .transportError = std::move(error)}});
}

void CurlWebBackend::Cancel(std::uint64_t id) {
  transfers_.erase(id);
  std::erase_if(failedToStart_, [id](const WebCompletion& c) { return c.id == id; });
}

void CurlWebBackend::Poll(std::vector<WebCompletion>& finished) {
  for (WebCompletion& completion : failedToStart_) finished.push_back(std::move(completion));
  failedToStart_.clear();
  if (transfers_.empty()) return;
  int running = 0;
  const CURLMcode code = curl_multi_perform(multi_.get(), &running);
  if (code != CURLM_OK) log::Error(std::string("web: curl_multi_perform failed: ") + curl_multi_strerror(code));
  CollectFinishedTransfers(finished);
}

void CurlWebBackend::CollectFinishedTransfers(std::vector<WebCompletion>& finished) {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    char* opaque = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &opaque);
    auto* transfer = reinterpret_cast<Transfer*>(opaque);
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    const CURLcode result = message->data.result;
    finished.push_back({transfer->id,
                        {.status = status,
                         .body = std::move(transfer->responseBody),
                         .transportError = transfer->ErrorText(result)}});
    transfers_.erase(transfer->id);  // destroys *transfer
  }
}

void CurlWebBackend::WaitForActivity(int maxMilliseconds) {
  if (transfers_.empty() || !failedToStart_.empty()) return;
  curl_multi_poll(multi_.get(), nullptr, 0, std::max(0, maxMilliseconds), nullptr);
}

}  // namespace engine
