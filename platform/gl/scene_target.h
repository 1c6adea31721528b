#pragma once
// SceneTarget: an offscreen colour + depth target for the 3D scene at a fraction of the
// window's pixels, scaled up into the window as one textured rectangle (nearest texel, so
// the scene's edges stay crisp). The UI is drawn after that at the window's full
// resolution, so text stays sharp while the costly 3D shading runs on fewer pixels. At a
// scale of 1 nothing is allocated and the scene draws straight into the window.

#include "platform/gl/gl_handle.h"
#include "platform/gl/shader_program.h"

namespace platform {

class SceneTarget {
 public:
  /// `scale` is clamped to 0.25..1 (see ClampScale): the fraction of the window's width and
  /// height the 3D scene is shaded at.
  explicit SceneTarget(float scale);
  /// The scale a target made with `scale` uses: 0.25..1, 1 for a value that is not a number.
  /// Below 1 the window's framebuffer needs no depth buffer.
  static float ClampScale(float scale);
  /// Binds the target for a `width` × `height` window (resizing it when that changed) and
  /// sets the viewport to it. At scale 1 binds the window's framebuffer.
  void Begin(int width, int height);
  /// Scales the drawn scene up into the window's framebuffer, which stays bound with its
  /// full viewport. Counts one draw call in `drawCalls` when the scene was offscreen.
  void End(int& drawCalls);
  /// Pixel size the scene is drawn at for a `width` × `height` window.
  int ScaledWidth(int width) const;
  int ScaledHeight(int height) const;
  float scale() const { return scale_; }

 private:
  bool offscreen() const { return scale_ < 1; }
  void Resize(int width, int height);

  float scale_;
  int windowWidth_ = 0, windowHeight_ = 0;
  int width_ = 0, height_ = 0;
  gl::Framebuffer framebuffer_;
  gl::TextureName colour_;
  gl::Renderbuffer depth_;
  ShaderProgram upscale_;
  gl::VertexArray vao_;
  gl::Buffer corners_;
};

}  // namespace platform
