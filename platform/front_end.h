#pragma once
// FrontEnd: one platform that runs the engine (headless, the desktop window, a browser canvas)
// as the one driver loop sees it (app/frame_loop.h). A turn of the loop is:
//   PollEvents → (while paused: Idle, and nothing else) → NextFrameSeconds → Tick → ShowFrame
// and nothing else is called per frame, so a browser's animation-frame callback can run one
// turn per call.
//
// Application hooks belong to the front end: when the application is hidden (minimised, the
// page hidden) it calls Engine::SetPaused(true) and reads paused() true until it is shown again
// (SetPaused(false)); focus changes go to Engine::SetFocused. PollEvents turns false once the
// platform asks to quit (the window closed, the page unloaded); the loop's owner then runs
// Engine::Quit while the front end is still open, so quit hooks can still use it.

#include <string>

namespace platform {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  /// Handles the platform's pending events: input queued for the next tick, pause and focus
  /// hooks sent. False once a quit was asked for.
  virtual bool PollEvents() = 0;
  /// True while the application is paused: the loop neither ticks nor draws.
  virtual bool paused() const = 0;
  /// A turn while paused: waits a little for events where the platform can (the window, up
  /// to 100 ms); the first frame after it counts from its end.
  virtual void Idle() = 0;
  /// Real seconds the next tick advances by: the driven step (headless), or the time since
  /// the last frame (0 for the first), after waiting out the frame period when the display
  /// does not pace frames itself.
  virtual double NextFrameSeconds() = 0;
  /// Ticks the engine by `realSeconds` and lets the platform's own parts follow (the sound
  /// device, text input).
  virtual void Tick(double realSeconds) = 0;
  /// Draws what the scene holds and shows it (nothing to do headless).
  virtual void ShowFrame() = 0;
  /// A real-time clock in seconds, for time limits: the wall clock (a window, a browser) or
  /// the real time driven so far (headless).
  virtual double RealSeconds() const = 0;
  /// Draws what the scene holds, writes it to `path` as a PNG and shows it; false when the
  /// file could not be written or the front end has no picture (one log line).
  virtual bool WriteScreenshot(const std::string& path) = 0;
};

}  // namespace platform
