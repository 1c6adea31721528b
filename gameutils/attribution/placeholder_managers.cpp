/*
 * Makes the two placeholder managers loadable from data under their type names; neither registers
 * a field of its own here.
 */
#include "gameutils/attribution/placeholder_managers.h"

#include "engine/resources/field_registry.h"

namespace Orvane::GameUtils {

void FirebaseManager::Register(engine::ComponentRegistry& registry) { registry.Register<FirebaseManager>("FirebaseManager"); }

void PushNotificationManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<PushNotificationManager>("PushNotificationManager");
}

}  // namespace Orvane::GameUtils
