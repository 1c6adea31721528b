/*
 * Puts the render component types into the registry through each type's own Register function.
 */
#include "engine/render/render_components.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_lighting.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  MeshRenderer::Register(registry);
  SceneLighting::Register(registry);
}

}  // namespace engine
