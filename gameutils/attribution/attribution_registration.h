#pragma once
// Registers the attribution and social wiring (and the two placeholder managers) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds the attribution family's component types to `registry`.
void RegisterAttributionComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
