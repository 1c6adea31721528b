#pragma once
// Registers the analytics and request managers for data (prefabs of the services' root).

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds AnalyticsManager and RequestManager to `registry`.
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
