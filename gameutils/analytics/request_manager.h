#pragma once
// RequestManager: the HTTP client of the publisher services, on the services' root. It
// assembles the web service's addresses, sends GET and POST requests through the engine's
// web layer (libcurl, polled once per frame by the engine) and hands each finished response
// to the caller's callback from its own frame step, at most one per frame, in send order of
// the requests that have finished; answers are JSON, so one larger than the limit of outside
// JSON (engine/resources/outside_json.h) fails like any other. It also supplies the identity
// every request and the analytics record carry: game key, game version, AB sample, platform,
// device key and the stored advertising identifier.
//
// Addresses: base (URL_PROD, or URL_DEV when the configuration's DEV_MODE is on and the
// caller allows it) + VERSION + "/" + path. The identity query values, and any value a
// caller adds through `gets`, are percent-encoded (RFC 3986 unreserved characters stay as
// they are, so "1-control" is unchanged).
//
// Logging: every failure gets the engine's one warning line; with the configuration's
// activeLogs equal to GURequests, request lines "[GameUtils - Request]..." are written too
// (addresses without their query, which carries the device's identifiers).

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/device_info.h"
#include "engine/web/web_request.h"
#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class OVConfig;
class OVManager;

/// The configuration of `root`, or the defaults of a new asset when there is no root or no
/// configuration.
const OVConfig& ConfigOrDefaults(const OVManager* root);

enum class e_Platforms { None = 0, Ios = 1, Android = 2 };

class RequestManager : public BaseManager {
 public:
  static constexpr int VERSION = 6;
  /// Receives the response body, or nullopt when the request failed (transport or non-2xx).
  using OnComplete = std::function<void(const std::optional<std::string>& body)>;
  /// What the platform answers when asked for the advertising identifier.
  using AdvertisingIdAnswer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  /// Asks the platform for the advertising identifier; answers later (or at once) through the callback.
  using AdvertisingIdSource = std::function<void(AdvertisingIdAnswer answer)>;

  ManagerSlot managerSlot() const override { return ManagerSlot::Request; }
  /// Asks the platform for the advertising identifier; a non-empty answer is stored.
  void Start() override;
  /// Completes the first finished request, if any.
  void Update() override;

  /// Android: the platform this system reports.
  e_Platforms GetPlatform() const { return e_Platforms::Android; }
  /// 2, the platform as a number.
  int GetDevicePlatform() const { return static_cast<int>(GetPlatform()); }
  /// The configuration's gameOvId ("" without one).
  std::string GetGameKey() const;
  /// The application's version ("1.0.0").
  std::string GetGameVersion() const;
  /// The player's qualified AB sample ("" without an AB-testing manager).
  std::string GetGameAbTesting() const;
  /// The device's unique identifier.
  std::string GetDeviceKey() const;
  /// The advertising identifier as stored by the data store ("" until known).
  std::string GetAdvertisingId() const;
  /// Same as GetAdvertisingId.
  std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }

  /// Base + VERSION + "/" + `path`; the development base when `config`.DEV_MODE and not `prod`.
  static std::string GetUrlEmptyStatic(const OVConfig& config, std::string_view path, bool prod);
  /// GetUrlEmptyStatic(path, false) with the root's configuration.
  std::string GetUrlEmpty(std::string_view path) const;
  /// GetUrlEmpty(path) + "?" + the identity query ("&game_key=...&device_advertising_id=...")
  /// + `gets`, which must already be encoded (see QueryMember).
  std::string GetUrl(std::string_view path, std::string_view gets);
  /// "&" + name + "=" + the percent-encoded value.
  static std::string QueryMember(std::string_view name, std::string_view value);

  /// Starts a GET; `action` (may be empty) runs from a later frame step with the outcome.
  void SendGet(std::string uri, OnComplete action);
  /// Starts a POST of `data` as application/json; `action` as for SendGet.
  void SendPost(std::string uri, std::string data, OnComplete action);
  /// "[GameUtils - Request]" + message, only when request logging is on.
  void DebugLog(std::string_view message) const;

  /// Waits up to `maxSeconds` (real time) for every request in flight to finish, polling the
  /// web layer; for the application's quit, when no later frame will poll. Callbacks of the
  /// requests that finish run from here.
  void FlushInFlight(double maxSeconds);
  /// Requests waiting for their callback (sent with one and not yet completed).
  int pendingCount() const { return static_cast<int>(_requests.size()); }

  /// The device facts and unique id reported to the service: the engine's, collected once
  /// per run (Engine::device). Only while the manager is in a scene.
  const engine::DeviceInfo& DeviceInfo() const;
  /// Replaces the platform's advertising-identifier query (the desktop has none).
  void SetAdvertisingIdSource(AdvertisingIdSource source) { _advertisingIdSource = std::move(source); }
  /// Name of the package that installed the application; none on the desktop (null).
  const std::optional<std::string>& installerName() const { return _installerName; }
  /// Sets the installer's name reported by the platform.
  void SetInstallerName(std::optional<std::string> name) { _installerName = std::move(name); }

  /// The root's configuration, or the defaults of a new asset when there is none.
  const OVConfig& Config() const;

  static void Register(engine::ComponentRegistry& registry);

 private:
  struct Pending {
    engine::WebRequest request;
    OnComplete action;
    std::string url;
  };
  void Remember(engine::WebRequest request, OnComplete action, std::string url);
  void Complete(Pending pending);
  bool RequestLogsOn() const;

  std::deque<Pending> _requests;
  AdvertisingIdSource _advertisingIdSource;
  std::optional<std::string> _installerName;
};

}  // namespace Orvane::GameUtils
