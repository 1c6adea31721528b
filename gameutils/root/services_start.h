#pragma once
// Starting the publisher services: the services' prefab (Prefabs/Services: the root with
// every manager below it) is instantiated before any scene of the game, so that the root's
// creation comes before the game components' and the root survives every scene load. A
// scene that carries the prefab as well brings a second root, which removes itself.

namespace engine {
class Engine;
}

namespace Orvane::GameUtils {

class OVManager;

/// Resource path of the services' prefab.
inline constexpr const char* SERVICES_PREFAB = "Prefabs/Services";

/// Instantiates the services' prefab into `engine`'s scene; the live root, or null after one
/// log line when the prefab is missing or damaged (the game then runs without services).
/// Needs the services' registrations (root_registration.h). Returns the running root when one
/// already lives.
OVManager* StartServices(engine::Engine& engine);

}  // namespace Orvane::GameUtils
