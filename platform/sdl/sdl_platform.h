#pragma once
// SdlPlatform: the desktop front-end (platform/front_end.h). It owns the window and GL
// context, the renderer, the glyph atlas and the sound device. A turn of the driver loop:
// poll events → feed the engine's input → Engine::Tick with the real frame time → let the
// mixer free finished voices → gather and draw the scene → present. Without vsync (or when
// the driver ignores it) NextFrameSeconds waits out the rest of a 1/frameCap period.
//
// Application hooks: minimising pauses (pause true), restoring resumes (pause false); losing
// keyboard focus sends focus false, regaining it focus true. While paused the loop neither
// ticks nor draws and the sound stands still, as a phone suspends a game in the background;
// pointers held when minimising are cancelled; the first frame back counts from the moment
// of restoring. Closing the window, SIGINT and
// SIGTERM (SDL turns both into a quit event) make PollEvents false; the owner then calls
// Engine::Quit so the quit hooks run on the main thread.
//
// Without a sound device (SdlConfig::sound off, or none found: one log line) the engine runs
// with no audio backend and the game is silent.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/front_end.h"
#include "platform/sdl/event_translation.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/render_list.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_collector.h"
#include "platform/gl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_config.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

/// Logged (Info) once ShowFrame has shown its first frame; start-up is measured up to it.
inline constexpr const char* kFirstFrameLogLine = "window: first frame shown";

class SdlPlatform final : public FrontEnd {
 public:
  /// Opens the window and renderer for `engine` (which must outlive the platform). On failure
  /// returns nullptr with one line in `error`; `noDisplay` tells that no display was found.
  static std::unique_ptr<SdlPlatform> Open(engine::Engine& engine, const SdlConfig& config, std::string& error,
                                           bool& noDisplay);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Handles pending window events and queues input; false once a quit was requested.
  bool PollEvents() override;
  /// True while the window is minimised (the application is paused).
  bool paused() const override { return paused_; }
  /// Waits up to 100 ms for an event; the next frame counts from then.
  void Idle() override;
  /// The real time since the last frame, after capping the frame rate where vsync does not.
  double NextFrameSeconds() override;
  /// Seconds of the steady clock.
  double RealSeconds() const override;
  /// Draw, then Present; the first frame shown so is logged (kFirstFrameLogLine).
  void ShowFrame() override;
  /// Draw, the frame written to `path`, then Present.
  bool WriteScreenshot(const std::string& path) override;
  /// The sound device, or null when the game runs silent.
  SdlAudioBackend* sound() const { return audio_.get(); }
  /// Ticks the engine by `realSeconds` and lets the mixer free the voices that ended.
  void Tick(double realSeconds) override;
  /// Tick, then gathers and draws the frame (not presented yet).
  void TickAndDraw(double realSeconds);
  /// Draws the scene as it stands, without ticking.
  void Draw();
  /// Shows the drawn frame.
  void Present();
  /// The drawn frame, rows from the top (call between Draw and Present).
  Image Capture() const;

  int pixelWidth() const { return window_->pixelWidth(); }
  int pixelHeight() const { return window_->pixelHeight(); }
  const DrawStats& lastStats() const { return stats_; }
  const RenderList& lastList() const { return list_; }
  Window& window() { return *window_; }

 private:
  void FollowTextInput();
  SdlPlatform(engine::Engine& engine, std::unique_ptr<Window> window, const SdlConfig& config);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void RefreshSizes();
  void OpenSound();

  engine::Engine& engine_;
  SdlConfig config_;
  // Declared before the renderer so that the GL context outlives every GL object.
  std::unique_ptr<Window> window_;
  // After the window, so the device closes before SDL's video goes.
  std::unique_ptr<SdlAudioBackend> audio_;
  GlyphAtlas atlas_;
  SceneCollector collector_;
  std::unique_ptr<Renderer> renderer_;
  EventTranslation events_;
  RenderList list_;
  DrawStats stats_;
  bool paused_ = false;
  bool focused_ = true;
  bool quit_ = false;
  // Frame pacing (NextFrameSeconds): when the last frame ended, whether one did, and whether
  // the loop caps the rate itself.
  std::chrono::steady_clock::time_point lastFrameEnd_{};
  bool frameEnded_ = false;
  bool capping_ = false;
  std::int64_t framesShown_ = 0;
};

}  // namespace platform
