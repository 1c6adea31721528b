#pragma once
// SkyPass: the sky gradient, a full-screen triangle on the far plane, drawn after the opaque
// scene and the water so that the depth test leaves it only the pixels they did not cover.
// The view ray comes from the inverse view-projection, so the horizon colour sits on the
// true horizon for any camera pitch and field of view.

#include "platform/sdl/scene_uniforms.h"
#include "platform/sdl/shader_program.h"

namespace platform {

class SkyPass {
 public:
  SkyPass();
  /// Fills what is still at the far plane with the gradient; writes no depth.
  void Draw(const SceneUniforms& frame, DrawStats& stats) const;

 private:
  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
};

}  // namespace platform
