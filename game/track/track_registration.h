#pragma once
// Registers the track content's component types (obstacles, pickups, rivals, tutorial
// triggers, decorations, the quick-time minigame) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/track to `registry`.
void RegisterTrackComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
