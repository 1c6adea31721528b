#pragma once
// The one place the renderer gets OpenGL from: libepoxy's loader on the desktop, which gives
// an OpenGL 3.3 core or an OpenGL ES 3.0 context the same functions; in the browser,
// emscripten's OpenGL ES 3.0 on the page's WebGL 2 context. The renderer calls only what they
// all share.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#ifndef GL_BGRA
// Named only on the desktop path: an OpenGL ES context is never handed BGRA pixels
// (PrefersBgraTextures is false there).
#define GL_BGRA 0x80E1
#endif
#else
#include <epoxy/gl.h>
#endif

namespace platform::gl {

/// True in a desktop OpenGL context; false in OpenGL ES and WebGL (shaders take the ES
/// preamble and textures stay RGBA).
#ifdef __EMSCRIPTEN__
inline bool IsDesktopGl() { return false; }
#else
inline bool IsDesktopGl() { return epoxy_is_desktop_gl(); }
#endif

}  // namespace platform::gl
