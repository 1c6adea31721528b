/*
 * Draws a frame's mesh instances with few draw calls by joining neighbours that share kind,
 * detail, sub-mesh and texture. Prepare sorts the opaque ones, keeps the transparent ones in list
 * order, and uploads both into one instance buffer; the two draw methods then walk the groups it
 * recorded. Prepare must therefore run first in each frame, and the render list must stay alive
 * and unchanged until drawing is done, because groups point into it.
 */
#include "platform/gl/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gl/shaders.h"

namespace platform {
namespace {

bool SameGroup(const MeshInstance& a, const MeshInstance& b) {
  return a.kind == b.kind && a.detail == b.detail && a.subMesh == b.subMesh && a.texture == b.texture;
}

// Compares the same four keys as SameGroup before depth, so equal instances end up side by side
// and form one group. A key added to one function must be added to the other.
bool GroupsBefore(const MeshInstance* a, const MeshInstance* b) {
  if (a->kind != b->kind) return a->kind < b->kind;
  if (a->detail != b->detail) return a->detail < b->detail;
  if (a->subMesh != b->subMesh) return a->subMesh < b->subMesh;
  if (a->texture != b->texture) return a->texture.get() < b->texture.get();
  return a->depth < b->depth;  // near first: the depth test then skips what they hide
}

InstanceData ToInstanceData(const MeshInstance& m) {
  InstanceData d{};
  std::memcpy(d.model, m.model.Data(), sizeof(d.model));
  d.color[0] = m.color.r;
  d.color[1] = m.color.g;
  d.color[2] = m.color.b;
  d.color[3] = m.color.a;
  return d;
}

}  // namespace

MeshPass::MeshPass()
    : plain_("mesh", shaders::kMeshVertex, shaders::kMeshFragment),
      textured_("textured mesh", shaders::kMeshVertex, std::string("#define SR_TEXTURED 1\n") + shaders::kMeshFragment),
      instances_(gl::MakeBuffer()) {}

// Only neighbours are joined: A, A, B, A gives groups of 2, 1 and 1. The start counts from the
// beginning of staging_, so after 5 opaque instances the first transparent group starts at 5.
void MeshPass::AppendGroups(const std::vector<const MeshInstance*>& ordered, std::vector<Group>& groups) {
  for (const MeshInstance* m : ordered) {
    if (groups.empty() || !SameGroup(*groups.back().first, *m))
      groups.push_back({m, static_cast<int>(staging_.size()), 0});
    ++groups.back().count;
    staging_.push_back(ToInstanceData(*m));
  }
}

void MeshPass::Prepare(const RenderList& list) {
  staging_.clear();
  opaqueGroups_.clear();
  transparentGroups_.clear();
  std::vector<const MeshInstance*> ordered;
  ordered.reserve(list.opaque.size());
  for (const MeshInstance& m : list.opaque) ordered.push_back(&m);
  std::stable_sort(ordered.begin(), ordered.end(), GroupsBefore);
  AppendGroups(ordered, opaqueGroups_);
  ordered.clear();
  // These are not sorted by group, since blending depends on the order in which surfaces are
  // drawn.
  for (const MeshInstance& m : list.transparent) ordered.push_back(&m);
  AppendGroups(ordered, transparentGroups_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  // A fresh store each frame lets the driver keep drawing from last frame's without a stall.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData)),
               staging_.empty() ? nullptr : staging_.data(), GL_STREAM_DRAW);
}

void MeshPass::DrawGroups(const std::vector<Group>& groups, const SceneUniforms& frame, TextureCache& textures,
                          DrawStats& stats) const {
  if (groups.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  bool plainReady = false, texturedReady = false;
  const ShaderProgram* current = nullptr;
  for (const Group& g : groups) {
    const bool textured = g.first->texture != nullptr;
    const ShaderProgram& program = textured ? textured_ : plain_;
    // Groups whose program is not valid are left out of both the picture and the statistics.
    if (!program.valid()) continue;
    if (current != &program) {
      program.Use();
      current = &program;
      bool& ready = textured ? texturedReady : plainReady;
      // Uniform values stay with a program when another is used, so each program needs them once
      // per call even if groups alternate between the two.
      if (!ready) {
        frame.Apply(program);
        program.Set("uTexture", 0);
        ready = true;
      }
    }
    const MeshLibrary::GpuMesh& mesh = meshes_.Get(g.first->kind, g.first->detail);
    // A sub-mesh number out of range draws the nearest one that exists. The upper bound is never
    // negative because MakeMesh gives each mesh at least one range.
    auto sub = static_cast<size_t>(std::clamp(g.first->subMesh, 0, static_cast<int>(mesh.subMeshes.size()) - 1));
    const IndexRange& range = mesh.subMeshes[sub];
    glBindVertexArray(mesh.vao.get());
    MeshLibrary::PointInstancesAt(instances_.get(), g.start);
    if (textured) glBindTexture(GL_TEXTURE_2D, textures.Get(g.first->texture));
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT,
                            reinterpret_cast<const void*>(static_cast<size_t>(range.first) * sizeof(std::uint16_t)),
                            g.count);
    ++stats.drawCalls;
    stats.instances += g.count;
    // Ten boxes count as 36 / 3 * 10 = 120 triangles.
    stats.triangles += range.count / 3 * g.count;
  }
  glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const SceneUniforms& frame, TextureCache& textures, DrawStats& stats) const {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Our cameras see +X to the right while looking along +Z: a mirror of the right-handed
  // frame the meshes wind in, so front faces reach the screen clockwise.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  DrawGroups(opaqueGroups_, frame, textures, stats);
  glDisable(GL_CULL_FACE);
}

// Runs after DrawOpaque, so the depth test hides what lies behind solid meshes. Depth writes are
// off so that one transparent surface does not block another.
void MeshPass::DrawTransparent(const SceneUniforms& frame, TextureCache& textures, DrawStats& stats) const {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawGroups(transparentGroups_, frame, textures, stats);
  // glClear obeys the depth mask, so leaving it off would keep the next depth clear from working.
  glDepthMask(GL_TRUE);
}

}  // namespace platform
