#pragma once
// MmpManager: holds the active attribution managers, starts them once the ad mediation SDK
// has finished its own start (Init), then raises OnMmpsInit, and forwards named events and
// consent to them in list order. While the player refuses analytics, no event is forwarded.
//
// The list is built at creation from the two SDK managers set in data, each taken when the
// configuration activates its SDK (MmpAdjust, MmpTenjin), in that order. The second SDK's
// manager is present even when inactive: every analytics session carries its record, which
// this manager hands to the analytics manager at creation.

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "gameutils/attribution/mmp_base_manager.h"
#include "gameutils/root/service_event.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class AdjustManager;
class TenjinManager;

class MmpManager : public BaseManager {
 public:
  /// Raised once the active attribution managers have been started.
  ServiceEvent<> OnMmpsInit;

  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::Mmp; }
  engine::Ref<AdjustManager> adjustManager;
  engine::Ref<TenjinManager> tenjinManager;

  /// Base step, then lists the managers of the active SDKs.
  void Awake() override;
  /// Activates and starts every active attribution manager, then raises OnMmpsInit.
  void Init();
  /// Forwards `eventName` to every active attribution manager; dropped while the player's
  /// analytics consent is refused (OVManager::HasAnalyticsConsent).
  void SendEvent(const std::string& eventName);
  /// Forwards the consent to every active attribution manager.
  void SetConsent(bool consent);

  /// Init has run.
  bool started() const { return _started; }
  /// Active attribution managers listed at creation.
  int mmpCount() const { return static_cast<int>(_mmps.size()); }

  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);

 private:
  /// Gives the analytics manager the second SDK's record.
  void ShareAttributionWithAnalytics() const;

  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  bool _started = false;
};

}  // namespace Orvane::GameUtils
