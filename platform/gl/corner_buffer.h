#pragma once
// Vertex buffers of bare 2D corners (two floats each, clip space or a quad's own frame), read
// as attribute 0: what the full-screen passes and the particles' billboards draw from.

#include <span>

#include "platform/gl/gl_handle.h"

namespace platform {

/// The two triangles of the square -1..1, as corners.
inline constexpr float kSquareCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

/// Fills `buffer` with `corners` and makes them attribute 0 of `vao`, which is left bound so
/// the caller can add attributes of its own.
inline void UploadCorners(const gl::VertexArray& vao, const gl::Buffer& buffer, std::span<const float> corners) {
  glBindVertexArray(vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size_bytes()), corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace platform
