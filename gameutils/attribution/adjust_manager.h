#pragma once
// AdjustManager: the first attribution SDK's manager. Init starts the SDK with the
// configuration's application token, in production and with its logging suppressed. It
// forwards no events and no consent: the first SDK measures installs and sessions only.

#include <memory>

#include "gameutils/attribution/mmp_base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace sdk {
class AdjustSdk;
}

namespace Orvane::GameUtils {

class AdjustManager : public MmpBaseManager {
 public:
  static constexpr const char* MISSING_TOKEN = "[ADJUST] you active adjust but you forget the AppToken";

  /// The SDK is made by Init, not here.
  AdjustManager();
  ~AdjustManager() override;

  /// Starts the SDK with MmpAdjustAppToken; without a token, one warning and no start.
  void Init() override;

  /// The SDK once Init has made it; null before.
  sdk::AdjustSdk* sdk() const { return _adjust.get(); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  std::unique_ptr<sdk::AdjustSdk> _adjust;
};

}  // namespace Orvane::GameUtils
