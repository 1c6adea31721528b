#include "platform/sdl/sdl_window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace platform {
namespace {

bool IsInvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool UserChoseDriver() { return IsSet("SDL_VIDEODRIVER"); }

// Neither X nor Wayland is named: asking SDL would only add the display libraries' own
// complaints to the one line we print.
bool NoDisplayNamed() { return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"); }

std::string NoDisplayMessage() {
  if (NoDisplayNamed()) return "no display available (set DISPLAY or WAYLAND_DISPLAY)";
  std::string named = IsSet("WAYLAND_DISPLAY") ? std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
                                               : std::string("DISPLAY=") + std::getenv("DISPLAY");
  return "no display available (cannot reach " + named + ")";
}

void RequestContext(bool es, bool depth) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// GL drivers, Mesa's software rasteriser above all, allocate and free their vertex and bin
// buffers every frame. By default glibc hands large freed blocks and the freed top of the
// heap straight back to the kernel, so every frame faults the same memory in again (a millisecond
// or more of each frame on the game thread). The window's process keeps them for reuse.
void KeepFreedMemoryForReuse() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error, bool& noDisplay) {
  noDisplay = false;
  const bool offscreen = NoDisplayNamed() && !UserChoseDriver() && config.offscreenWithoutDisplay;
  if (offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else if (NoDisplayNamed() && !UserChoseDriver()) {
    noDisplay = true;
    error = NoDisplayMessage();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  // SDL's own SIGINT/SIGTERM handlers turn those signals into SDL_QUIT, so the quit hooks
  // run on the main thread like a closed window.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noDisplay = true;
    error = NoDisplayMessage() + ": " + SDL_GetError();
    return nullptr;
  }
  w->sdlStarted_ = true;
  if (IsInvisibleDriver(SDL_GetCurrentVideoDriver()) && !UserChoseDriver() && !offscreen) {
    noDisplay = true;
    error = NoDisplayMessage();
    return nullptr;
  }
  KeepFreedMemoryForReuse();
  RequestContext(config.openGlEs, config.depthBuffer);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  const char* wanted = config.openGlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot create an ") + wanted + " context: " + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < (config.openGlEs ? 30 : 33)) {
    error = std::string("the driver offers OpenGL version ") + std::to_string(epoxy_gl_version()) + ", " + wanted +
            " is needed";
    return nullptr;
  }
  w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);
  engine::log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                    std::to_string(w->pixelWidth()) + "x" + std::to_string(w->pixelHeight()) + " pixels" +
                    (w->vsync_ ? ", vsync" : ", no vsync"));
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

}  // namespace platform
