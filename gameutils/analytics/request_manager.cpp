/*
 * Builds service addresses from the configuration and the player's and device's identity, and
 * sends requests through the engine's web layer. A request sent with a callback waits in a queue
 * until the frame step, or the flush at quit, finds it done and passes on its body or a failure.
 * Managers and configuration are looked up through the root at each use, so a missing one yields
 * defaults or empty strings.
 */
#include "gameutils/analytics/request_manager.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/resources/outside_json.h"
#include "engine/web/web_address.h"
#include "engine/web/web_requests.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

namespace {
// The name the request lines give the request object.
constexpr const char* kRequestTypeName = "WebRequest";
}  // namespace

const OVConfig& ConfigOrDefaults(const OVManager* root) {
  // Static because a reference is returned: it has to outlive the call, and callers without a
  // configuration share this one object.
  static const OVConfig kDefaults;
  return root && root->ovConfig ? *root->ovConfig : kDefaults;
}

const OVConfig& RequestManager::Config() const { return ConfigOrDefaults(ovManager()); }

// Tests equality, not a bit, so with any other value of activeLogs the request lines stay off.
bool RequestManager::RequestLogsOn() const { return Config().activeLogs == OVLogCategories::GURequests; }

void RequestManager::Start() {
  // Only a non-empty identifier is stored; the tracking flag and the error are not used.
  const auto store = [self = engine::Ref<RequestManager>(this)](const std::string& id, bool, const std::string&) {
    if (!self || id.empty()) return;
    OVManager* root = self->ovManager();
    if (OVDataManager* data = root ? root->dataManager() : nullptr) data->SetAdvertisingId(id);
  };
  if (_advertisingIdSource) _advertisingIdSource(store);
}

std::string RequestManager::GetGameKey() const { return Config().gameOvId; }

std::string RequestManager::GetGameVersion() const { return std::string(engine::ApplicationVersion()); }

std::string RequestManager::GetGameAbTesting() const {
  OVManager* root = ovManager();
  ABTestingManager* ab = root ? root->abTestingManager() : nullptr;
  return ab ? ab->GetPlayerSample() : std::string();
}

std::string RequestManager::GetDeviceKey() const { return DeviceInfo().uniqueId; }

std::string RequestManager::GetAdvertisingId() const {
  OVManager* root = ovManager();
  OVDataManager* data = root ? root->dataManager() : nullptr;
  return data ? data->GetAdvertisingId() : std::string();
}

// Uses the engine without a null test. GetUrl gets here through GetDeviceKey, so building a full
// address needs the engine too.
const engine::DeviceInfo& RequestManager::DeviceInfo() const { return engine()->device(); }

// Nothing is inserted between base and number, so the configured base must bring its own
// separator: "analytics/session" gives base + "6/analytics/session". Passing prod as true selects
// URL_PROD even in DEV_MODE.
std::string RequestManager::GetUrlEmptyStatic(const OVConfig& config, std::string_view path, bool prod) {
  const std::string& base = config.DEV_MODE && !prod ? config.URL_DEV : config.URL_PROD;
  return base + std::to_string(VERSION) + "/" + std::string(path);
}

std::string RequestManager::GetUrlEmpty(std::string_view path) const { return GetUrlEmptyStatic(Config(), path, false); }

std::string RequestManager::QueryMember(std::string_view name, std::string_view value) {
  return std::string("&").append(name).append("=").append(engine::PercentEncode(value));
}

// Each member brings its own "&", so the query starts with "?&game_key="; gets has to begin with
// "&" as well to stay apart from the advertising id.
std::string RequestManager::GetUrl(std::string_view path, std::string_view gets) {
  std::string url = GetUrlEmpty(path) + "?";
  url += QueryMember("game_key", GetGameKey());
  url += QueryMember("game_version", GetGameVersion());
  url += QueryMember("game_ab_testing", GetGameAbTesting());
  url += QueryMember("device_platform", std::to_string(GetDevicePlatform()));
  url += QueryMember("device_key", GetDeviceKey());
  url += QueryMember("device_advertising_id", GetAdvertisingId());
  url += gets;
  return url;
}

void RequestManager::Remember(engine::WebRequest request, OnComplete action, std::string url) {
  // A request without a callback is not queued, so it is absent from pendingCount and its outcome
  // is not reported here.
  if (action) _requests.push_back({std::move(request), std::move(action), std::move(url)});
}

void RequestManager::SendGet(std::string uri, OnComplete action) {
  engine::Engine* e = engine();
  // Without an engine the action is dropped uncalled; the caller does not receive nullopt.
  if (!e) {
    engine::log::Error("[GameUtils - Request] no engine; GET " + engine::AddressForLog(uri) + " not sent");
    return;
  }
  DebugLog("[GET] " + engine::AddressForLog(uri));
  engine::WebRequestDef def;
  // Copied, not moved, because uri is still needed for the queue entry below.
  def.url = uri;
  def.maxResponseBytes = engine::kMaxOutsideJsonBytes;
  engine::WebRequest request = e->web().Send(std::move(def));
  Remember(std::move(request), std::move(action), std::move(uri));
}

void RequestManager::SendPost(std::string uri, std::string data, OnComplete action) {
  engine::Engine* e = engine();
  if (!e) {
    engine::log::Error("[GameUtils - Request] no engine; POST " + engine::AddressForLog(uri) + " not sent");
    return;
  }
  // Checked here although DebugLog checks again, to avoid joining the whole body into a string
  // that would be thrown away.
  if (RequestLogsOn()) DebugLog("[POST] " + engine::AddressForLog(uri) + " = " + data);
  engine::WebRequestDef def;
  def.method = engine::WebMethod::Post;
  def.url = uri;
  def.headers = {{"Content-Type", "application/json"}};
  def.body = std::move(data);
  def.maxResponseBytes = engine::kMaxOutsideJsonBytes;
  engine::WebRequest request = e->web().Send(std::move(def));
  Remember(std::move(request), std::move(action), std::move(uri));
}

void RequestManager::DebugLog(std::string_view message) const {
  if (RequestLogsOn()) engine::log::Info("[GameUtils - Request]" + std::string(message));
}

void RequestManager::Update() {
  // Scans past unfinished requests so a slow one does not hold up the rest: with A running and B
  // and C done, B completes in this frame and C in the next.
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (!it->request.done()) continue;
    // Taken out of the queue before its callback runs, because the callback may send another
    // request and so change _requests. The erase also invalidates the iterator, hence the return.
    Pending finished = std::move(*it);
    _requests.erase(it);
    Complete(std::move(finished));
    return;
  }
}

void RequestManager::Complete(Pending pending) {
  // The reference points into pending, which this call owns, so it stays valid whatever the
  // callback does to the queue.
  const engine::WebResult& result = pending.request.result();
  if (result.succeeded) {
    pending.action(result.body);
    return;
  }
  // nullopt keeps a failure distinct from a successful answer with an empty body.
  pending.action(std::nullopt);
  // The log line says which address failed, without its query.
  DebugLog(std::string("[") + kRequestTypeName + "][ERROR] " + engine::AddressForLog(pending.url) + " " + result.error);
}

void RequestManager::FlushInFlight(double maxSeconds) {
  engine::Engine* e = engine();
  if (!e) return;
  engine::WebRequests& web = e->web();
  // The steady clock keeps the limit independent of changes to the system time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  // Counts the web layer's requests, not _requests, so posts sent without a callback are waited
  // for too. A limit of 0 or less skips the waiting, but finished requests at the front are still
  // completed below.
  while (web.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    web.WaitForActivity(0.05);
    web.Poll();
  }
  while (!_requests.empty() && _requests.front().request.done()) {
    Pending finished = std::move(_requests.front());
    _requests.pop_front();
    Complete(std::move(finished));
  }
}

void RequestManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<RequestManager>("RequestManager");
}

}  // namespace Orvane::GameUtils
