#pragma once
// Window: the SDL video subsystem, one resizable high-DPI window and its OpenGL 3.3 core (or
// OpenGL ES 3.0) context, owned together. Destruction runs in reverse: context, window, then SDL_Quit.
//
// A display is required. When SDL can only offer its invisible drivers ("offscreen",
// "dummy") and the user did not ask for one through SDL_VIDEODRIVER, Open fails with a
// "no display" message, so that running the game without a screen is never silent; unless
// the window asks to be drawn offscreen when no display is named (screenshots), which then
// uses SDL's offscreen driver (an EGL surface, Mesa's software rasteriser).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_config.h"

namespace platform {

class Window {
 public:
  /// Opens the window and its context; on failure returns nullptr and sets `error` to one
  /// line (`noDisplay` is set when the reason is that no display is available).
  static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error, bool& noDisplay);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  /// Size of the drawable in pixels (larger than the window size on high-DPI screens).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Whether the swap interval took; when false the loop caps the frame rate itself.
  bool vsyncActive() const { return vsync_; }
  /// Name of the SDL video driver in use ("x11", "wayland", "offscreen"...).
  const char* driverName() const { return SDL_GetCurrentVideoDriver(); }
  /// Shows the back buffer.
  void Present() const { SDL_GL_SwapWindow(window_); }

 private:
  Window() = default;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace platform
