/*
 * Passes one registry to both managers' static Register functions, so registering analytics takes
 * a single call.
 */
#include "gameutils/analytics/analytics_registration.h"

#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/analytics/request_manager.h"

namespace Orvane::GameUtils {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
  AnalyticsManager::Register(registry);
  RequestManager::Register(registry);
}

}  // namespace Orvane::GameUtils
