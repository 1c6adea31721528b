#pragma once
// Registers the render component types (MeshRenderer, SceneLighting) for prefab loading.

namespace engine {

class ComponentRegistry;

/// Adds every render component type to `registry` (not retained).
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
