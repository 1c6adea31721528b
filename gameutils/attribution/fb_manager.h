#pragma once
// FBManager: starts the social SDK at creation with the configuration's application id (never
// logged) and reports an app activation once it is initialised. While the application is
// hidden the game's time is held (engine::TimeHold::ApplicationHidden, time scale 0); shown
// again, it runs at the game's pace unless something else still holds it. Without an
// application id the SDK is not started (one configuration warning).

#include <memory>

#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace sdk {
class SocialSdk;
}

namespace Orvane::GameUtils {

class FBManager : public BaseManager {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::FB; }
  static constexpr const char* NOT_INIT = "[Facebook] not init";
  static constexpr const char* INIT_FAILED = "Failed to Initialize the Facebook SDK";

  /// The SDK is made at creation, not here.
  FBManager();
  ~FBManager() override;

  /// Base step, then starts the SDK when FbAppId is set.
  void Awake() override;
  /// Tells the SDK the application was hidden or shown again.
  void OnApplicationPause(bool paused) override;

  /// The SDK's completion: reports an app activation, or logs that it did not initialise.
  void InitCallback();
  /// Holds game time while the application is hidden and releases it when shown.
  void OnHideApp(bool isGameShown);

  /// The social SDK was started by this manager.
  bool isEnable() const { return _isEnable; }
  /// The SDK once started; null without an application id.
  sdk::SocialSdk* sdk() const { return _social.get(); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  bool _isEnable = false;
  std::unique_ptr<sdk::SocialSdk> _social;
};

}  // namespace Orvane::GameUtils
