#pragma once
// SdlPlatform: the desktop front-end. It owns the window and GL context, the renderer, the
// glyph atlas and the sound device, and runs the loop: poll events → feed the engine's input
// → Engine::Tick with the real frame time → let the mixer free finished voices → gather and
// draw the scene → present.
//
// Application hooks: minimising pauses (pause true), restoring resumes (pause false); losing
// keyboard focus sends focus false, regaining it focus true. While paused the loop neither
// ticks nor draws and the sound stands still, as a phone suspends a game in the background;
// pointers held when minimising are cancelled; the first frame back counts from the moment
// of restoring. Closing the window, SIGINT and
// SIGTERM (SDL turns both into a quit event) end the loop; the owner then calls Engine::Quit
// so the quit hooks run on the main thread.
//
// Without a sound device (SdlConfig::sound off, or none found: one log line) the engine runs
// with no audio backend and the game is silent.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "platform/sdl/event_translation.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/render_list.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_collector.h"
#include "platform/gl/screenshot.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_window.h"

namespace platform {

/// Logged (Info) once the loop has shown its first frame; start-up is measured up to it.
inline constexpr const char* kFirstFrameLogLine = "window: first frame shown";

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

/// When the loop stops on its own (all optional: without them it runs until quit).
struct RunLimits {
  std::optional<double> seconds{};  // real time
  std::optional<std::int64_t> frames{};
  /// Screenshot mode: ticks 1/60 s frames (the last one shorter) until the game clock reads
  /// `screenshotAt`, draws that frame, writes it to `screenshotPath` and stops.
  std::optional<double> screenshotAt{};
  std::string screenshotPath{};
  /// Called before each tick (input for the frame may be queued); returning false ends the
  /// loop. Called after each tick, before drawing. Either may be empty.
  std::function<bool()> beforeFrame{};
  std::function<void()> afterFrame{};
};

class SdlPlatform {
 public:
  /// Opens the window and renderer for `engine` (which must outlive the platform). On failure
  /// returns nullptr with one line in `error`; `noDisplay` tells that no display was found.
  static std::unique_ptr<SdlPlatform> Open(engine::Engine& engine, const SdlConfig& config, std::string& error,
                                           bool& noDisplay);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Handles pending window events and queues input; false once a quit was requested.
  bool PollEvents();
  /// True while the window is minimised (the application is paused).
  bool paused() const { return paused_; }
  /// The sound device, or null when the game runs silent.
  SdlAudioBackend* sound() const { return audio_.get(); }
  /// Ticks the engine by `realSeconds` and lets the mixer free the voices that ended.
  void Tick(double realSeconds);
  /// Tick, then gathers and draws the frame (not presented yet).
  void TickAndDraw(double realSeconds);
  /// Draws the scene as it stands, without ticking.
  void Draw();
  /// Shows the drawn frame.
  void Present();
  /// The drawn frame, rows from the top (call between Draw and Present).
  Image Capture() const;
  /// The loop (see RunLimits). Returns the process exit code: 0, or 1 when a screenshot
  /// could not be written. Does not call Engine::Quit.
  int Run(const RunLimits& limits);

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
  int RunUntilScreenshot(const RunLimits& limits);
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
};

}  // namespace platform
