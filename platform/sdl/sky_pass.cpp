/*
 * Draws the sky gradient as one triangle whose corners are uploaded once, at construction; after
 * that a draw only sets depth state and uniforms. The GL context must be current in both steps.
 */
#include "platform/sdl/sky_pass.h"

#include "platform/sdl/shaders.h"

namespace platform {

SkyPass::SkyPass()
    : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      vao_(gl::MakeVertexArray()),
      corners_(gl::MakeBuffer()) {
  // One triangle larger than the screen covers it without a diagonal seam.
  const float corners[] = {-1, -1, 3, -1, -1, 3};
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  // The slanted edge from (3, -1) to (-1, 3) passes through (1, 1), so the triangle just reaches
  // the screen's far corner.
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void SkyPass::Draw(const SceneUniforms& frame, DrawStats& stats) const {
  if (!program_.valid()) return;
  const engine::Color top = frame.lighting.skyTopColor, horizon = frame.lighting.skyHorizonColor;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // the cleared depth, 1, is where the sky lies
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  program_.Use();
  program_.Set("uInverseViewProj", frame.viewProjection.Inverse());
  program_.Set("uTop", engine::Vec3{top.r, top.g, top.b});
  program_.Set("uHorizon", engine::Vec3{horizon.r, horizon.g, horizon.b});
  glBindVertexArray(vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  stats.triangles += 1;
  glBindVertexArray(0);
  // Depth writes must come back on, since glClear leaves the depth buffer untouched while the mask
  // is false.
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
