#include "platform/gl/water_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/mesh_geometry.h"
#include "platform/gl/shaders.h"

namespace platform {
namespace {
// Cells per side. The grid's spacing grows with the square of the distance from its centre:
// fine where the camera looks closely, coarse towards the fog, where a cell is a few pixels.
constexpr int kCells = 48;
// Grid steps of the centre: far smaller than a swell, so moving it does not make waves swim.
constexpr float kSnap = 1.0f;
}

WaterPass::WaterPass()
    : program_("water", shaders::kWaterVertex, shaders::kWaterFragment),
      vao_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      indices_(gl::MakeBuffer()) {
  MeshGeometry grid = MakePlane(kCells);
  indexCount_ = static_cast<int>(grid.indices.size());
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.vertices.size() * sizeof(MeshVertex)),
               grid.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.indices.size() * sizeof(std::uint16_t)),
               grid.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(MeshVertex)), nullptr);
  glBindVertexArray(0);
}

void WaterPass::SetLane(const engine::LightingSettings& l) const {
  // Without a lane every pixel lies far outside it.
  program_.Set("uLaneHalfWidth", l.laneHalfWidth > 0 ? l.laneHalfWidth : -1e6f);
  program_.Set("uLaneColor", l.laneColor);
  program_.Set("uLaneEdge", engine::Vec3{l.laneEdgeColor.r, l.laneEdgeColor.g, l.laneEdgeColor.b});
}

void WaterPass::Draw(const SceneUniforms& frame, float farClip, DrawStats& stats) const {
  if (!frame.lighting.water || !program_.valid()) return;
  // Past the fog's end the sea is fog colour anyway; no need to reach further.
  float reach = std::min(farClip, frame.lighting.fog ? frame.lighting.fogEnd * 1.2f : farClip);
  float size = 2 * std::max(reach, 10.0f);
  engine::Vec2 centre{std::round(frame.cameraPosition.x / kSnap) * kSnap,
                      std::round(frame.cameraPosition.z / kSnap) * kSnap};
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  program_.Use();
  frame.Apply(program_);
  program_.Set("uCentre", centre);
  program_.Set("uSize", size);
  const engine::Color s = frame.lighting.waterShallowColor, d = frame.lighting.waterDeepColor;
  program_.Set("uShallow", engine::Vec3{s.r, s.g, s.b});
  program_.Set("uDeep", engine::Vec3{d.r, d.g, d.b});
  SetLane(frame.lighting);
  glBindVertexArray(vao_.get());
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
  ++stats.drawCalls;
  stats.triangles += indexCount_ / 3;
  glBindVertexArray(0);
}

}  // namespace platform
