/*
 * Uploads every mesh kind at each detail into its own vertex array and buffers when the library is
 * constructed, which needs a current GL context. Vertex and index data stay fixed afterwards. The
 * per-instance attributes are only switched on at upload; a draw must first bind the mesh's vertex
 * array and then aim them at an instance buffer.
 */
#include "platform/gl/mesh_library.h"

#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

MeshLibrary::GpuMesh Upload(const MeshGeometry& g) {
  MeshLibrary::GpuMesh m{gl::MakeVertexArray(), gl::MakeBuffer(), gl::MakeBuffer(), g.subMeshes};
  glBindVertexArray(m.vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
               g.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound already and must be unbound before
  // another index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)),
               g.indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return m;
}

}  // namespace

// The slot formula must match the one in Get, and both rely on the enum values counting up from 0.
MeshLibrary::MeshLibrary() {
  for (int k = 0; k < kKinds; ++k)
    for (int d = 0; d < kMeshDetails; ++d)
      meshes_[static_cast<size_t>(k * kMeshDetails + d)] =
          Upload(MakeMesh(static_cast<engine::MeshKind>(k), static_cast<MeshDetail>(d)));
}

// OpenGL ES 3.0 has no base instance for draws, so the attribute offsets move instead.
// InstanceData is 80 bytes: for first = 10 the base is 800, matrix column 2 starts at 832 and the
// colour at 864.
void MeshLibrary::PointInstancesAt(GLuint instanceBuffer, int first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
}

}  // namespace platform
