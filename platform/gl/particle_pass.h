#pragma once
// ParticlePass: every live particle of the frame as a camera-facing quad, in one instanced
// draw. Colour and size arrive already evaluated over each particle's life (the engine's
// particle system does that); the quad is a soft disc, blended, tested against depth but not
// writing it, so particles never hide each other.

#include <vector>

#include "platform/gl/scene_uniforms.h"
#include "platform/gl/shader_program.h"

namespace platform {

class ParticlePass {
 public:
  ParticlePass();
  void Draw(const std::vector<Billboard>& particles, const SceneUniforms& frame, DrawStats& stats);

 private:
  ShaderProgram program_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
  gl::Buffer instances_;
  std::vector<float> staging_;
};

}  // namespace platform
