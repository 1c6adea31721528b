#pragma once
// Registers the localisation components (tables, manager, label) for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds I18nResourcesManager, I18nManager and I18nElement to `registry`.
void RegisterI18nComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
