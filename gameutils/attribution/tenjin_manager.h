#pragma once
// TenjinManager: the second attribution SDK's manager. Init makes the SDK's instance for the
// API key (data on this component: 32 upper-case letters and digits, never logged), connects
// it and asks for the deferred deep link, whose answer fills tenjinData. It runs again each
// time the application comes back to the foreground and does nothing once the instance
// exists (the key comes from the configuration, like every key of the services). Events and consent go to the SDK once it exists; before Init they are dropped.

#include <map>
#include <memory>
#include <string>

#include "gameutils/attribution/mmp_base_manager.h"
#include "gameutils/analytics/analytics_data.h"

namespace engine {
class ComponentRegistry;
}

namespace sdk {
class TenjinSdk;
}

namespace Orvane::GameUtils {

class TenjinManager : public MmpBaseManager {
 public:
  /// The SDK's key: the configuration's MmpTenjinApiKey, taken at creation when set.
  std::string API_KEY;
  /// This install's attribution, filled by the deferred-deep-link answer; shared with the
  /// analytics session, which carries it as its "tenjin" record.
  std::shared_ptr<TenjinData> tenjinData = std::make_shared<TenjinData>();

  /// The SDK is made by Init, not here.
  TenjinManager();
  ~TenjinManager() override;

  /// Base step, then takes the key from the configuration.
  void Awake() override;
  /// Makes, connects and asks the SDK for the deferred deep link, once.
  void Init() override;
  /// Sends `eventName` to the SDK; dropped before Init.
  void SendEvent(const std::string& eventName) override;
  /// Opts in (true) or out (false); dropped before Init.
  void SetConsent(bool consent) override;
  /// Coming back to the foreground runs Init again (once the attribution start has run it).
  void OnApplicationPause(bool paused) override;

  /// Copies the known members of the SDK's answer into tenjinData.
  void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);

  /// The SDK instance; null before Init.
  sdk::TenjinSdk* sdk() const { return _tenjin.get(); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  std::unique_ptr<sdk::TenjinSdk> _tenjin;
  bool _initCalled = false;
};

}  // namespace Orvane::GameUtils
