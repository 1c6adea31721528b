#include "platform/gl/renderer.h"

#include "engine/core/log.h"

namespace platform {

Renderer::Renderer(float sceneScale) : target_(sceneScale) {
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) engine::log::Error("renderer: GL error " + std::to_string(error) + " while starting");
}

DrawStats Renderer::Draw(const RenderList& list, const GlyphAtlas& atlas, int width, int height) {
  DrawStats stats;
  target_.Begin(width, height);
  // The sky's colour at and below the horizon, where the sky is not drawn.
  const engine::Color horizon = list.lighting.skyHorizonColor;
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The window's proportions, as the engine's camera projects with them.
  SceneUniforms frame = SceneUniforms::For(list, width, height);
  meshes_.Prepare(list);
  meshes_.DrawOpaque(frame, textures_, stats);
  water_.Draw(frame, list.camera.farClip, stats);
  sky_.Draw(frame, stats);
  meshes_.DrawTransparent(frame, textures_, stats);
  particles_.Draw(list.particles, frame, stats);
  target_.End(stats.drawCalls);
  ui_.Draw(list.ui, atlas, textures_, width, height, stats);
  textures_.ForgetExpired();
  return stats;
}

}  // namespace platform
