#include "platform/gl/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/corner_buffer.h"
#include "platform/gl/shaders.h"

namespace platform {

namespace {

// Cells of the grid the gradient is interpolated over: fine enough that the square root
// between rows, and the gentle change across the screen, stay within a step of 8-bit colour.
constexpr int kColumns = 2;
constexpr int kRows = 32;

// Two triangles per cell, corners in clip space.
std::vector<float> GridCorners() {
  std::vector<float> corners;
  corners.reserve(static_cast<size_t>(kColumns * kRows) * 12);
  auto at = [](int i, int n) { return -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n); };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float x0 = at(c, kColumns), x1 = at(c + 1, kColumns), y0 = at(r, kRows), y1 = at(r + 1, kRows);
      corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  }
  return corners;
}

}  // namespace

float SkyBottom(const engine::Mat4& inverseViewProjection) {
  // The ray through a point of the screen runs from its near-plane point to its far-plane
  // point; its world height grows linearly with the point's x and y, so the horizon is the
  // line where that height is 0.
  auto rise = [&](float x, float y) {
    return inverseViewProjection.MultiplyPoint({x, y, 1}).y - inverseViewProjection.MultiplyPoint({x, y, -1}).y;
  };
  const float c = rise(0, 0), a = rise(1, 0) - c, b = rise(0, 1) - c;
  if (!(b > 1e-6f * (std::abs(a) + std::abs(c) + 1e-6f))) return -1;  // upside down, or looking straight up or down
  const float left = -(c - a) / b, right = -(c + a) / b;
  return std::clamp(std::min(left, right), -1.0f, 1.0f);
}

SkyPass::SkyPass()
    : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment),
      vao_(gl::MakeVertexArray()),
      corners_(gl::MakeBuffer()) {
  const std::vector<float> corners = GridCorners();
  vertexCount_ = static_cast<int>(corners.size() / 2);
  UploadCorners(vao_, corners_, corners);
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
  const engine::Mat4 inverse = frame.viewProjection.Inverse();
  program_.Set("uInverseViewProj", inverse);
  // Below the horizon every ray meets the water or the clear colour, which is the horizon's:
  // the grid spans only the screen above it (a little margin hides the seam).
  program_.Set("uBottom", std::max(-1.0f, SkyBottom(inverse) - 0.01f));
  program_.Set("uTop", engine::Vec3{top.r, top.g, top.b});
  program_.Set("uHorizon", engine::Vec3{horizon.r, horizon.g, horizon.b});
  glBindVertexArray(vao_.get());
  glDrawArrays(GL_TRIANGLES, 0, vertexCount_);
  ++stats.drawCalls;
  stats.triangles += vertexCount_ / 3;
  glBindVertexArray(0);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
