#pragma once
// Registers the settings panel, the consent screen, the no-internet screen and the rating
// bridge for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds the settings family's component types to `registry`.
void RegisterSettingsComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
