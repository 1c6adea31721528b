#pragma once
// ShaderProgram: a linked vertex + fragment program built from GLSL bodies that stay inside
// what GLSL 3.30 core and GLSL ES 3.00 share. The version line (and the ES precision line) is
// prepended here for the kind of context that is current, so the same bodies serve the
// desktop, an OpenGL ES 3.0 context (the window test draws in one) and a later WebGL 2 build. Vertex
// inputs use explicit `layout(location = N)`, which both dialects accept.

#include <string>
#include <string_view>

#include "engine/math/mat4.h"
#include "platform/gl/gl_handle.h"

namespace platform {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  /// Compiles and links; on failure logs one line naming `name` and the GL message, and the
  /// program stays empty (draws with it are skipped).
  ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

  bool valid() const { return static_cast<bool>(program_); }
  /// Makes the program current.
  void Use() const;
  /// Location of a uniform, -1 when absent (setting -1 is a no-op in GL).
  GLint Uniform(const char* name) const;

  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;
  void Set(const char* name, engine::Vec2 v) const;
  void Set(const char* name, engine::Vec3 v) const;
  void Set(const char* name, engine::Color v) const;
  void Set(const char* name, const engine::Mat4& m) const;

 private:
  gl::Program program_;
};

/// The first line(s) every shader gets: "#version 330 core", or "#version 300 es" with a
/// default precision when `es` is true.
std::string ShaderPreamble(bool es);

}  // namespace platform
