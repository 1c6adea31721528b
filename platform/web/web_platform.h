#pragma once
// WebPlatform: the browser front end (platform/front_end.h). It owns the page canvas's WebGL 2
// context, the renderer, the glyph atlas and the input translation; the page's animation-frame
// callback runs the driver loop's turns on it, then calls EndAnimationFrame, which draws the
// last frame shown (the browser presents it when the callback returns). Several turns in one
// animation frame are drawn once.
//
// The canvas fills the page, portrait or not, at the device pixel ratio (up to
// WebConfig::maxPixelRatio); its drawing buffer
// follows the page's size and rotation at the start of every frame. Application hooks: the
// page hidden → pause true (pointers held are cancelled), shown → pause false; the page being
// left → WebConfig::leave, inside that event, as the browser runs no frame after it. The sound
// is Web Audio's (web_audio_backend.h), held while the page is hidden. Typed text comes from
// the page's text field while a text prompt is open (web_text_entry.h).

#include <emscripten/html5.h>

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/front_end.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/render_list.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_collector.h"
#include "platform/web/web_audio_backend.h"
#include "platform/web/web_input.h"
#include "platform/web/web_text_entry.h"

namespace platform {

/// Logged (Info) once the first frame was drawn; start-up is measured up to it.
inline constexpr const char* kWebFirstFrameLogLine = "page: first frame drawn";

struct WebConfig {
  /// CSS selector of the canvas the game draws into.
  std::string canvas = "#canvas";
  /// The fonts, as files of the module's packaged data.
  FontFiles fonts{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
  /// Fraction of the canvas's width and height the 3D scene is shaded at (see SdlConfig).
  float renderScale = 0.5f;
  /// The drawing buffer gets at most this many pixels per CSS pixel: a phone's ratio of 3
  /// would triple the fill cost for text that is already sharp at 2.
  double maxPixelRatio = 2;
  /// Width and height of the glyph atlas: a canvas of twice a phone's CSS size draws the
  /// largest labels at over 100 pixels.
  int atlasSize = 2048;
  /// Real seconds every tick advances by, whatever the display does (play-testing runs tick
  /// exact frames, as headless); 0 ticks the time that really passed between frames.
  double fixedFrameSeconds = 0;
  /// Called once when the page is being left (closed, reloaded, navigated away): the owner's
  /// last chance to run its quit hooks. May be empty.
  std::function<void()> leave{};
};

class WebPlatform final : public FrontEnd {
 public:
  /// Makes the WebGL 2 context on the canvas for `engine` (which must outlive the platform).
  /// On failure returns nullptr with one line in `error`.
  static std::unique_ptr<WebPlatform> Open(engine::Engine& engine, const WebConfig& config, std::string& error);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  /// Follows the canvas's size and the device pixel ratio, and takes what was typed into the
  /// page's text field (the input events came already).
  bool PollEvents() override;
  /// True while the page is hidden (the application is paused).
  bool paused() const override { return paused_; }
  /// Nothing: a hidden page gets no animation frames until it is shown.
  void Idle() override { lastFrameAt_.reset(); }
  double NextFrameSeconds() override;
  void Tick(double realSeconds) override;
  /// Marks the frame for drawing at the end of the animation frame.
  void ShowFrame() override { drawDue_ = true; }
  double RealSeconds() const override;
  /// Draws the frame into the canvas and writes it to `path` in the module's file system.
  bool WriteScreenshot(const std::string& path) override;
  /// Draws the last frame shown in this animation frame, if any.
  void EndAnimationFrame();
  /// Frames drawn so far.
  std::int64_t framesDrawn() const { return framesDrawn_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  const DrawStats& lastStats() const { return stats_; }

 private:
  WebPlatform(engine::Engine& engine, const WebConfig& config, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  static const char* OnLeave(int type, const void* reserved, void* self);
  void RefreshSizes();
  void SetPaused(bool paused);
  void Draw();

  engine::Engine& engine_;
  WebConfig config_;
  // Before the renderer, so the context outlives every GL object (destroyed last).
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  // The engine plays through it from construction to destruction.
  std::unique_ptr<WebAudioBackend> audio_;
  GlyphAtlas atlas_;
  SceneCollector collector_;
  std::unique_ptr<Renderer> renderer_;
  WebInput input_;
  WebTextEntry textEntry_;
  RenderList list_;
  DrawStats stats_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  double cssWidth_ = 0, cssHeight_ = 0, pixelRatio_ = 0;
  bool paused_ = false;
  bool drawDue_ = false;
  std::int64_t framesDrawn_ = 0;
  std::optional<double> lastFrameAt_;  // RealSeconds of the last frame's tick
};

}  // namespace platform
