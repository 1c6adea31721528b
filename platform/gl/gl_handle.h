#pragma once
// Owning handles for OpenGL objects. Each wrapper deletes its object when it goes out of
// scope and can only be moved, so a GL name has exactly one owner and lifetime follows the
// C++ scope. They must be destroyed while the context that made them is current (the
// renderer is destroyed before the GL context).

#include <utility>

#include "platform/gl/gl_api.h"

namespace platform::gl {

/// One GL name with a deleter; 0 means empty.
template <void (*Delete)(GLuint)>
class Handle {
 public:
  Handle() = default;
  explicit Handle(GLuint name) : name_(name) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  /// The GL name, still owned by this handle.
  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  /// Deletes the object now; the handle becomes empty.
  void Reset() {
    if (name_) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace detail {
inline void DeleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void DeleteVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void DeleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void DeleteShader(GLuint n) { glDeleteShader(n); }
inline void DeleteProgram(GLuint n) { glDeleteProgram(n); }
inline void DeleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void DeleteRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
}  // namespace detail

using Buffer = Handle<detail::DeleteBuffer>;
using VertexArray = Handle<detail::DeleteVertexArray>;
using TextureName = Handle<detail::DeleteTexture>;
using Shader = Handle<detail::DeleteShader>;
using Program = Handle<detail::DeleteProgram>;
using Framebuffer = Handle<detail::DeleteFramebuffer>;
using Renderbuffer = Handle<detail::DeleteRenderbuffer>;

namespace detail {
/// A new object from a glGen* entry point, owned by a handle of type H.
template <typename H, typename Generator>
H Generate(Generator generate) {
  GLuint n = 0;
  generate(1, &n);
  return H(n);
}
}  // namespace detail

inline Buffer MakeBuffer() { return detail::Generate<Buffer>(glGenBuffers); }
inline VertexArray MakeVertexArray() { return detail::Generate<VertexArray>(glGenVertexArrays); }
inline TextureName MakeTexture() { return detail::Generate<TextureName>(glGenTextures); }
inline Framebuffer MakeFramebuffer() { return detail::Generate<Framebuffer>(glGenFramebuffers); }
inline Renderbuffer MakeRenderbuffer() { return detail::Generate<Renderbuffer>(glGenRenderbuffers); }

}  // namespace platform::gl
