#pragma once
// What the desktop front-end is opened with: the window and the front-end's settings. Free of
// SDL's headers, so the program that loads the front-end as a module (sdl_module.h) names no
// SDL type.

#include <string>

#include "platform/gl/font_files.h"

namespace platform {

struct WindowConfig {
  /// Size in screen coordinates: the 1248 × 2688 portrait reference at 0.47.
  int width = 585;
  int height = 1263;
  /// Empty: the name of the product the engine runs (engine::Engine::product()).
  std::string title{};
  bool vsync = true;
  /// Hidden windows still render (screenshots, tests that must not flash on screen).
  bool hidden = false;
  /// An OpenGL ES 3.0 context instead of OpenGL 3.3 core: the renderer keeps to what both
  /// have, and this proves it.
  bool openGlEs = false;
  /// A depth buffer in the window's framebuffer. Without one the scene must be drawn
  /// offscreen (SceneTarget); the software rasteriser then fills the window's rectangles
  /// (the scaled-up scene, the UI) on its fast path.
  bool depthBuffer = true;
  /// With neither DISPLAY nor WAYLAND_DISPLAY set (and no SDL_VIDEODRIVER chosen), draw on
  /// SDL's offscreen driver instead of failing. Meant for hidden windows.
  bool offscreenWithoutDisplay = false;
};

struct SdlConfig {
  WindowConfig window{};
  FontFiles fonts{};
  /// Frames per second when vsync is off or the driver ignores it.
  double frameCap = 60;
  /// Fraction of the window's width and height the 3D scene is shaded at, then scaled up;
  /// the UI is drawn at full resolution. 1 draws the scene straight into the window.
  float renderScale = 0.5f;
  /// Opens the sound device and plays the engine's audio sources through it.
  bool sound = true;
};

}  // namespace platform
