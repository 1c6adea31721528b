#pragma once
// SkyPass: the sky gradient, a full-screen triangle drawn first. Each pixel's view ray is
// rebuilt from the inverse view-projection, so the horizon colour sits on the true horizon
// for any camera pitch and field of view.

#include "platform/sdl/scene_uniforms.h"
#include "platform/sdl/shader_program.h"

namespace platform {

class SkyPass {
 public:
  SkyPass();
  /// Fills the target with the gradient; writes no depth.
  void Draw(const SceneUniforms& frame, DrawStats& stats) const;

 private:
  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
};

}  // namespace platform
