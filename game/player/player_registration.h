#pragma once
// Registers the riding's component types (steering, player, rider, effects, camera director)
// for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/player to `registry`.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
