#pragma once
// FBManager: starts the social SDK at creation with the configuration's application id (never
// logged) and reports an app activation once it is initialised. While the SDK covers the game
// (the application hidden) the game is frozen with time scale 0, and runs again at 1 when it
// is shown. Without an application id the SDK is not started (one configuration warning).

#include <memory>
#include <optional>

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
  /// Freezes the game while it is hidden (time scale 0) and restores its scale when shown.
  void OnHideApp(bool isGameShown);

  /// The social SDK was started by this manager.
  bool isEnable() const { return _isEnable; }
  /// The SDK once started; null without an application id.
  sdk::SocialSdk* sdk() const { return _social.get(); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  bool _isEnable = false;
  /// The time scale in effect when the application was hidden; empty while it is shown.
  std::optional<float> _scaleWhenHidden;
  std::unique_ptr<sdk::SocialSdk> _social;
};

}  // namespace Orvane::GameUtils
