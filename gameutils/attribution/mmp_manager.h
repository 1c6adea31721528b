#pragma once
// MmpManager: holds the active attribution managers, starts them once the ad mediation SDK
// has finished its own start (Init), then raises OnMmpsInit, and forwards named events and
// consent to them in list order.
//
// The list is built at creation from the attribution managers on the root's object and
// below it. The SDK-specific managers and the configuration switches that select them
// (MmpAdjust, MmpTenjin) come with the attribution wiring; this class is their common holder
// and the event that the root's milestones wait on.

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "gameutils/attribution/mmp_base_manager.h"
#include "gameutils/root/service_event.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class MmpManager : public BaseManager {
 public:
  /// Raised once the active attribution managers have been started.
  ServiceEvent<> OnMmpsInit;

  ManagerSlot managerSlot() const override { return ManagerSlot::Mmp; }
  /// Base step, then collects the active attribution managers.
  void Awake() override;
  /// Activates and starts every active attribution manager, then raises OnMmpsInit.
  void Init();
  /// Forwards `eventName` to every active attribution manager.
  void SendEvent(const std::string& eventName);
  /// Forwards the consent to every active attribution manager.
  void SetConsent(bool consent);

  bool started() const { return _started; }
  int mmpCount() const { return static_cast<int>(_mmps.size()); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  bool _started = false;
};

}  // namespace Orvane::GameUtils
