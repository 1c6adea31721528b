#pragma once
// MeshLibrary: the GPU copy of every generated mesh kind at each detail, built once when the
// renderer starts (they are small: a few thousand vertices in all). Each kind has its own vertex array whose
// attributes 3..7 read per-instance data (model matrix columns, colour) from a buffer the
// mesh pass owns, so one draw call draws every instance of a kind, sub-mesh and texture.

#include <array>

#include "engine/render/mesh_renderer.h"
#include "platform/gl/gl_handle.h"
#include "platform/gl/mesh_geometry.h"

namespace platform {

/// Per-instance attributes as the mesh shader reads them.
struct InstanceData {
  float model[16];
  float color[4];
};

class MeshLibrary {
 public:
  struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vertices;
    gl::Buffer indices;
    std::vector<IndexRange> subMeshes;
  };
  static constexpr int kKinds = 7;

  MeshLibrary();
  /// The mesh of `kind` at `detail`; owned by the library.
  const GpuMesh& Get(engine::MeshKind kind, MeshDetail detail) const {
    return meshes_[static_cast<size_t>(kind) * kMeshDetails + static_cast<size_t>(detail)];
  }
  /// Points the per-instance attributes of `kind` at `instanceBuffer`, starting at instance
  /// `first`. The vertex array of `kind` must be bound.
  static void PointInstancesAt(GLuint instanceBuffer, int first);

 private:
  std::array<GpuMesh, kKinds * kMeshDetails> meshes_;
};

}  // namespace platform
