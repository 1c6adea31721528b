/*
 * Registers the attribution family's six component types by calling each type's own static
 * Register on one registry, so field names stay beside their class. A type left out here is not
 * registered by this call.
 */
#include "gameutils/attribution/attribution_registration.h"

#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/fb_manager.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/attribution/placeholder_managers.h"
#include "gameutils/attribution/tenjin_manager.h"

namespace Orvane::GameUtils {

void RegisterAttributionComponents(engine::ComponentRegistry& registry) {
  MmpManager::Register(registry);
  AdjustManager::Register(registry);
  TenjinManager::Register(registry);
  FBManager::Register(registry);
  FirebaseManager::Register(registry);
  PushNotificationManager::Register(registry);
}

}  // namespace Orvane::GameUtils
