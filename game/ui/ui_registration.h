#pragma once
// Registers the screens' component types (menus, win screen) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds every component type of game/ui to `registry`.
void RegisterGameUiComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
