#pragma once
// Registers the publisher services built so far (root, data store, AB testing, attribution
// holder) for data, and the configuration asset's loader.

namespace engine {
class ComponentRegistry;
class Resources;
}

namespace Orvane::GameUtils {

/// Adds the services' component types to `registry`.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
/// Makes the configuration asset loadable through `resources`.
void RegisterServicesAssetLoaders(engine::Resources& resources);

}  // namespace Orvane::GameUtils
