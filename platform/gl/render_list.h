#pragma once
// RenderList: everything one frame draws, gathered from the scene on the CPU (see
// scene_collector.h) and handed to the GL passes (see renderer.h). Keeping the two apart lets
// the gathering, culling and layout be tested without a GL context, and lets a later WebGL
// front-end reuse the gathering as it is.

#include <memory>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/texture.h"

namespace platform {

struct CameraPose {
  engine::Vec3 position{0, 4, -10};
  engine::Quat rotation;  // looks along its local +Z
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
};

/// View and projection of `camera` for a `width` × `height` pixel target.
engine::Mat4 ViewProjection(const CameraPose& camera, int width, int height);

/// How finely a round mesh is tessellated. An object that covers few pixels gets a coarser
/// version: its silhouette looks the same at that size for a fraction of the vertices.
enum class MeshDetail : int { Full = 0, Coarse = 1, Far = 2 };
inline constexpr int kMeshDetails = 3;
/// Objects whose bounding sphere projects to a smaller radius than these, in the pixels the
/// scene is shaded at, are drawn Coarse, and Far.
inline constexpr float kCoarseBelowPixels = 48;
inline constexpr float kFarBelowPixels = 16;
/// The detail for a bounding sphere of `radiusPixels` on the screen.
inline MeshDetail DetailForRadius(float radiusPixels) {
  return radiusPixels < kFarBelowPixels      ? MeshDetail::Far
         : radiusPixels < kCoarseBelowPixels ? MeshDetail::Coarse
                                             : MeshDetail::Full;
}

/// One sub-mesh of one object, culled already.
struct MeshInstance {
  engine::MeshKind kind = engine::MeshKind::Box;
  MeshDetail detail = MeshDetail::Full;
  int subMesh = 0;
  engine::Mat4 model;
  engine::Color color;
  /// Shared with the material; null draws the colour alone.
  std::shared_ptr<engine::Texture> texture;
  /// Squared distance to the camera, for the back-to-front order of transparent ones.
  float depth = 0;
};

/// A camera-facing particle quad.
struct Billboard {
  engine::Vec3 position;  // world
  float size = 1;         // world units, edge length
  engine::Color color;
};

/// How a UI quad is coloured.
enum class UiFill : int {
  Solid = 0,    // the colour alone
  Texture = 1,  // an RGBA texture times the colour
  Glyph = 2,    // the glyph atlas's coverage as alpha, times the colour
};

/// A screen rectangle of the UI, in draw order. Pixels, origin bottom-left, y up.
struct UiQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v from the top of the texture
  engine::Color color;
  UiFill fill = UiFill::Solid;
  /// For UiFill::Texture; shared with the sprite.
  std::shared_ptr<engine::Texture> texture;
};

struct RenderList {
  CameraPose camera;
  engine::LightingSettings lighting;
  float time = 0;  // seconds of game time, animates the water
  std::vector<MeshInstance> opaque;       // any order; the pass groups them
  std::vector<MeshInstance> transparent;  // back to front
  std::vector<Billboard> particles;
  std::vector<UiQuad> ui;
  /// Objects the frustum culled (for the statistics).
  int culled = 0;

  void Clear();
};

}  // namespace platform
