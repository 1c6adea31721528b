#pragma once
// The one place the renderer gets OpenGL from: libepoxy's loader on the desktop, which gives
// an OpenGL 3.3 core or an OpenGL ES 3.0 context the same functions. The renderer calls only
// what both share (and WebGL 2 with them), so a browser build swaps this header for its own
// GLES 3 one and nothing else in platform/gl.

#include <epoxy/gl.h>

namespace platform::gl {

/// True in a desktop OpenGL context; false in OpenGL ES (shaders take the ES preamble and
/// textures stay RGBA).
inline bool IsDesktopGl() { return epoxy_is_desktop_gl(); }

}  // namespace platform::gl
