#pragma once
// Registers the publisher services for data: their component types (for prefabs and scenes)
// and their asset loaders (the configuration, the SDK stand-ins' settings). The program calls
// both once on its engine before loading anything.

namespace engine {
class ComponentRegistry;
class Resources;
}

namespace Orvane::GameUtils {

/// Adds the services' component types to `registry`.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
/// Makes the configuration asset and the SDK settings loadable through `resources`.
void RegisterServicesAssetLoaders(engine::Resources& resources);

}  // namespace Orvane::GameUtils
