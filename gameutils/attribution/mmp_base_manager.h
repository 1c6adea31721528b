#pragma once
// MmpBaseManager: the base of the attribution managers (one per attribution SDK). MmpManager
// starts them and forwards events and consent to them; each operation does nothing here.

#include <string>

#include "gameutils/root/base_manager.h"

namespace Orvane::GameUtils {

class MmpBaseManager : public BaseManager {
 public:
  /// Starts the SDK.
  virtual void Init() {}
  /// Sends a named event to the SDK.
  virtual void SendEvent(const std::string& /*eventName*/) {}
  /// Forwards the player's consent to the SDK.
  virtual void SetConsent(bool /*consent*/) {}
};

}  // namespace Orvane::GameUtils
