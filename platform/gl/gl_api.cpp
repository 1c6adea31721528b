/*
 * Answers, per build platform, whether the current context is desktop OpenGL.
 */
#include "platform/gl/gl_api.h"

namespace platform::gl {

#ifdef __EMSCRIPTEN__
bool IsDesktopGl() { return false; }
#else
bool IsDesktopGl() { return epoxy_is_desktop_gl(); }
#endif

}  // namespace platform::gl
