#pragma once
// Registers the economy's component types (currencies and shop) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/economy to `registry`.
void RegisterEconomyComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
