#pragma once
// Registers the components of the shared bases that data can name (the on-screen keyboard);
// the abstract bases themselves are never named by data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

/// Adds the shared bases' component types to `registry`.
void RegisterSharedBaseComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane
