#pragma once
// WaterPass: the sea, an endless-looking grid that follows the camera (snapped to whole
// cells so its waves do not swim) and moves its vertices with the shared wave function.
// Drawn after opaque meshes, slightly translucent, so that what lies just under the surface
// shows through and the meshes' foam band meets the waves where they cut them.

#include "platform/sdl/scene_uniforms.h"
#include "platform/sdl/shader_program.h"

namespace platform {

class WaterPass {
 public:
  WaterPass();
  /// Draws nothing when the scene has no water.
  void Draw(const SceneUniforms& frame, float farClip, DrawStats& stats) const;

 private:
  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer vertices_;
  gl::Buffer indices_;
  int indexCount_ = 0;
};

}  // namespace platform
