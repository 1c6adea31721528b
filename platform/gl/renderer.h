#pragma once
// Renderer: draws a RenderList in this order: into the scene target (see scene_target.h, at
// the render scale) clear, opaque meshes (instanced, front to back within a batch), water,
// the sky gradient where nothing else was drawn, transparent meshes (back to front),
// particles; then the scene scaled up into the window and the UI over it at full resolution
// in one batched pass. Opaque things go first so that the depth test spares the costlier
// shading of what they hide. It owns every GL object it uses; create it after the GL
// context and destroy it before (SdlPlatform does both).

#include <memory>

#include "platform/gl/glyph_atlas.h"
#include "platform/gl/mesh_pass.h"
#include "platform/gl/particle_pass.h"
#include "platform/gl/scene_target.h"
#include "platform/gl/sky_pass.h"
#include "platform/gl/texture_cache.h"
#include "platform/gl/ui_pass.h"
#include "platform/gl/water_pass.h"

namespace platform {

class Renderer {
 public:
  /// `sceneScale`: the fraction of the target's width and height the 3D scene is shaded at
  /// (see SceneTarget); the UI always gets every pixel.
  explicit Renderer(float sceneScale = 1);
  /// Draws `list` into a `width` × `height` pixel target; the glyphs of its text come from
  /// `atlas`. Returns what the frame cost.
  DrawStats Draw(const RenderList& list, const GlyphAtlas& atlas, int width, int height);
  /// The fraction of the target's width and height the scene is shaded at.
  float sceneScale() const { return target_.scale(); }

 private:
  SceneTarget target_;
  TextureCache textures_;
  SkyPass sky_;
  MeshPass meshes_;
  WaterPass water_;
  ParticlePass particles_;
  UiPass ui_;
};

}  // namespace platform
