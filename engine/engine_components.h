#pragma once
// Registers every component type and asset loader of the engine's own modules, so that
// prefabs, scenes and maps can name them. The Engine calls it once at construction.

namespace engine {

class ComponentRegistry;
class Resources;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterEngineAssetLoaders(Resources& resources);

}  // namespace engine
