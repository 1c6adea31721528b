/*
 * Packs the frame's particles into one float array, uploads it and draws it as instances of a
 * shared square. The constructor records the buffer layout in the vertex array once, so a draw
 * only refills the instance buffer and sets the program's uniforms. Depth writes are off just for
 * the draw itself.
 */
#include "platform/gl/particle_pass.h"

#include "platform/gl/corner_buffer.h"
#include "platform/gl/shaders.h"

namespace platform {
namespace {
// Must match the values pushed per particle in Draw and the attribute offsets below: 8 floats make
// a 32-byte stride, with the colour starting at byte 16.
constexpr int kFloatsPerParticle = 8;  // centre, size, colour
}

ParticlePass::ParticlePass()
    : program_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      vao_(gl::MakeVertexArray()),
      corners_(gl::MakeBuffer()),
      instances_(gl::MakeBuffer()) {
  UploadCorners(vao_, corners_, kSquareCorners);
  // glVertexAttribPointer records the buffer bound at the time of the call, so the instance buffer
  // has to be bound before attributes 1 and 2 are described.
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  auto stride = static_cast<GLsizei>(kFloatsPerParticle * sizeof(float));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 advances the attribute once per instance, so the square's six vertices share
  // one particle's data.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

void ParticlePass::Draw(const std::vector<Billboard>& particles, const SceneUniforms& frame, DrawStats& stats) {
  if (particles.empty() || !program_.valid()) return;
  staging_.clear();
  for (const Billboard& b : particles)
    staging_.insert(staging_.end(), {b.position.x, b.position.y, b.position.z, b.size, b.color.r, b.color.g,
                                     b.color.b, b.color.a});
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  frame.Apply(program_);
  program_.Set("uCameraRight", frame.cameraRight);
  program_.Set("uCameraUp", frame.cameraUp);
  glBindVertexArray(vao_.get());
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(particles.size());
  stats.triangles += 2 * static_cast<int>(particles.size());
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
