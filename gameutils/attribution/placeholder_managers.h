#pragma once
// Two managers that the services' root carries for the platforms that use them and that do
// nothing of substance here: no crash reporting SDK and no local notifications run on this
// system. They keep their places so that callers (the analytics session reads the
// notification status) work unchanged.

#include <string>

#include "gameutils/root/base_manager.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class FirebaseManager : public BaseManager {
 public:
  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);
};

class PushNotificationManager : public BaseManager {
 public:
  /// The root property this manager fills.
  ManagerSlot managerSlot() const override { return ManagerSlot::PushNotification; }
  /// The notification permission status: "" (none on this system).
  std::string GetStatus() const { return ""; }
  /// Cancels the scheduled notification `key`: nothing is ever scheduled here.
  void DeleteNotification(const std::string& /*key*/) {}
  /// Makes the type loadable from data, with its fields.
  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane::GameUtils
