#pragma once
// Registers the game core's component types (and the shared bases below them) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/core to `registry`.
void RegisterGameCoreComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
