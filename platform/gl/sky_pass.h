#pragma once
// SkyPass: the sky gradient, a screen-covering grid on the far plane, drawn after the opaque
// scene and the water so that the depth test leaves it only the pixels they did not cover.
// The view ray comes from the inverse view-projection, so the horizon colour sits on the
// true horizon for any camera pitch and field of view; the colour is worked out at the
// grid's corners and interpolated between them. The grid spans only the screen above the
// horizon; the scene is cleared to the horizon colour, which is what the sky shows below it.

#include "platform/gl/scene_uniforms.h"
#include "platform/gl/shader_program.h"

namespace platform {

/// The lowest point of the horizon on the screen, in clip-space y (-1 at the bottom, 1 at the
/// top), for a camera with this inverse view-projection: above it rays rise. -1 when the
/// horizon lies below the screen or the camera has no upright horizon.
float SkyBottom(const engine::Mat4& inverseViewProjection);

class SkyPass {
 public:
  SkyPass();
  /// Fills what is still at the far plane with the gradient; writes no depth.
  void Draw(const SceneUniforms& frame, DrawStats& stats) const;

 private:
  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
  int vertexCount_ = 0;
};

}  // namespace platform
