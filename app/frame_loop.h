#pragma once
// FrameLoop: the one driver loop of a run, whatever the front end (platform/front_end.h). The
// desktop and headless runs call Run; a browser's animation-frame callback calls RunFrame once
// per frame and stops being called once it returns false.
//
// A turn, in order: the front end's events (a quit ends the run); the frame and time limits;
// while paused, the front end idles and the turn ends there; the play session's stop and a
// stop request (a termination signal) end the run; else the session queues the frame's input,
// the front end ticks the engine by NextFrameSeconds, the session writes the frame's trace and
// the front end shows the frame.
//
// Screenshot mode (FrameLimits::screenshots not empty) drives the game clock instead: frames of
// 1/60 s of real time, the last before a shot shorter, until the game clock reads each shot's
// time in turn (a game that freezes its clock goes on to the shot after twenty times the frames
// it should need, with one line); only the shots' frames are drawn and written, and the run
// ends after the last one. The clock runs ahead of real time there, so after each tick the
// engine waits up to a frame for outside work (a web request, a video opening), and what has
// arrived by a shot's game time is what a player would see by then. A run stopped before a
// shot (a quit, the session, a stop request) writes neither it nor the later ones (one line).
//
// The loop never calls Engine::Quit: its owner does, after PlaySession::Finish, while the
// front end is still open.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/front_end.h"
#include "playtest/play_session.h"

namespace app {

struct FrameLimits {
  /// Frames to run at most.
  std::optional<std::int64_t> frames{};
  /// Real seconds to run at most, by the front end's clock from the first turn.
  std::optional<double> seconds{};
  struct Screenshot {
    double at = 0;  // game-clock seconds
    std::string path;
  };
  /// Screenshot mode: the shots, times ascending.
  std::vector<Screenshot> screenshots{};
};

/// The whole frames of `frameSeconds` that `seconds` of real time take (a last part frame
/// counts whole): how long a run of exact frames plays.
std::int64_t FramesIn(double seconds, double frameSeconds);

class FrameLoop {
 public:
  /// Runs `engine` through `frontEnd` with `session`'s hooks; `stopRequested` (may be empty)
  /// is asked before each frame. All are kept and must outlive the loop.
  FrameLoop(platform::FrontEnd& frontEnd, engine::Engine& engine, playtest::PlaySession& session, FrameLimits limits,
            std::function<bool()> stopRequested = {});

  /// One turn; false once the run is over (then call it no more).
  bool RunFrame();
  /// Turns until the run is over.
  void Run();

  /// Frames ticked so far.
  std::int64_t frames() const { return frames_; }
  /// Whether the frame or time limit ended the run.
  bool limitReached() const { return limitReached_; }
  /// 0, or 1 when a screenshot could not be written (the later ones are still taken).
  int exitCode() const { return exitCode_; }

 private:
  bool RunPlayingFrame();
  bool RunScreenshotFrame();
  void TakeShot(const FrameLimits::Screenshot& shot);
  bool LimitReached() const;
  bool StopAsked() const;
  bool End();

  platform::FrontEnd& frontEnd_;
  engine::Engine& engine_;
  playtest::PlaySession& session_;
  FrameLimits limits_;
  std::function<bool()> stopRequested_;
  std::int64_t frames_ = 0;
  double startedAt_ = 0;
  bool started_ = false;
  bool over_ = false;
  bool limitReached_ = false;
  int exitCode_ = 0;
  // Screenshot mode: the next shot, and the frames ticked towards it out of those it may take.
  std::size_t nextShot_ = 0;
  std::int64_t shotFrames_ = 0;
  std::optional<std::int64_t> shotFrameLimit_;
};

}  // namespace app
