#pragma once
// WaterPass: the sea, an endless-looking grid that follows the camera (in whole steps, so its
// waves do not swim), its cells finer near the camera than far off, its vertices moved by the
// shared wave function. The riding lane (LightingSettings::laneHalfWidth) is a tint of it with
// a rope of floats along its edges.
// Drawn opaque after the opaque meshes (hiding what lies under the surface, which also spares
// the sky those pixels); the meshes' foam band meets the waves where they cut them.

#include "platform/gl/scene_uniforms.h"
#include "platform/gl/shader_program.h"

namespace platform {

class WaterPass {
 public:
  WaterPass();
  /// Draws nothing when the scene has no water.
  void Draw(const SceneUniforms& frame, float farClip, DrawStats& stats) const;

 private:
  void SetLane(const engine::LightingSettings& lighting) const;

  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer vertices_;
  gl::Buffer indices_;
  int indexCount_ = 0;
};

}  // namespace platform
