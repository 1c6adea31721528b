#pragma once
// The OpenGL API the renderer calls, within what OpenGL 3.3 core and OpenGL ES 3.0 share:
// libepoxy's entry points on the desktop (desktop GL or GLES, resolved at run time); in the
// browser, emscripten's OpenGL ES 3.0 on the page's WebGL 2 context.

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

/// Whether the current context is desktop OpenGL rather than OpenGL ES or WebGL.
bool IsDesktopGl();

}  // namespace platform::gl
