/*
 * Redirects the scene passes into a smaller framebuffer and copies the result to the window. Begin
 * and End bracket those passes: Begin picks the destination and reallocates storage when the
 * window size changes, End draws the upscale and restores the window's viewport. The scale decides
 * the path throughout, and a failed setup sets it to 1, which switches later frames to direct
 * drawing.
 */
#include "platform/gl/scene_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "platform/gl/corner_buffer.h"
#include "platform/gl/shaders.h"
#include "platform/gl/texture_cache.h"

namespace platform {

// The finite check comes first because clamping would let NaN through. So 0.1 becomes 0.25, while
// NaN and infinity become 1.
float SceneTarget::ClampScale(float scale) { return std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f); }

SceneTarget::SceneTarget(float scale) : scale_(ClampScale(scale)) {
  if (!offscreen()) return;
  upscale_ = ShaderProgram("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment);
  vao_ = gl::MakeVertexArray();
  corners_ = gl::MakeBuffer();
  // Two triangles of one axis-aligned rectangle (a software rasteriser fills those fastest).
  UploadCorners(vao_, corners_, kSquareCorners);
  glBindVertexArray(0);
}

int SceneTarget::ScaledWidth(int width) const {
  // Rounds to the nearest pixel but never to zero, which would leave the framebuffer incomplete:
  // 1281 at 0.5 gives 641.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale_)));
}

int SceneTarget::ScaledHeight(int height) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale_)));
}

void SceneTarget::Resize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  width_ = ScaledWidth(width);
  height_ = ScaledHeight(height);
  // The GL objects are made once; later resizes only replace the storage behind them.
  if (!framebuffer_) {
    framebuffer_ = gl::MakeFramebuffer();
    colour_ = gl::MakeTexture();
    depth_ = gl::MakeRenderbuffer();
  }
  UploadRgba(colour_.get(), width_, height_, nullptr);
  // Nearest: each scene pixel becomes a crisp block (a blur would soften every edge), and it
  // is the cheaper fetch for a software rasteriser, which pays the upscale on every pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  // Setting the scale to 1 makes offscreen() false, so Begin falls through to the window in this
  // same frame and Resize isn't tried again.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || !upscale_.valid()) {
    engine::log::Error("renderer: the " + std::to_string(width_) + "x" + std::to_string(height_) +
                       " scene target is incomplete; drawing the scene straight into the window");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    framebuffer_.Reset();
    scale_ = 1;
  }
}

void SceneTarget::Begin(int width, int height) {
  if (offscreen() && (width != windowWidth_ || height != windowHeight_)) Resize(width, height);
  // Tested again rather than in an else branch, since Resize may just have given up on the
  // offscreen target.
  if (!offscreen()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    windowWidth_ = width;
    windowHeight_ = height;
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glViewport(0, 0, width_, height_);
}

void SceneTarget::End(int& drawCalls) {
  if (offscreen()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    // The scene passes leave their state behind; the particle pass, for one, leaves depth testing
    // and blending on. The copy must replace every window pixel, so these are switched off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    upscale_.Use();
    upscale_.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glBindVertexArray(vao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++drawCalls;
  }
  glViewport(0, 0, windowWidth_, windowHeight_);
}

}  // namespace platform
