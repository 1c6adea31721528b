#pragma once
// The one place that names every component type of the game for data: the game's scene, its
// maps and its prefabs load only once this has filled the engine's registry. The services'
// component types register separately (gameutils/root/root_registration.h).

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/ (core, riding, track, skills, screens, HUD, economy)
/// to `registry`. Call once per registry, before loading any prefab.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
