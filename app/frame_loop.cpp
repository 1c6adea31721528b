/*
 * Drives the engine frame by frame, for play or for timed screenshots. RunFrame notes the start
 * time on its first turn, then takes one of two paths; both put the engine's tick between the
 * session's BeforeFrame and AfterFrame. Both finish through End, which sets over_ so that further
 * turns return false at once.
 */
#include "app/frame_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace app {

namespace {

// Screenshot mode's frame: what a 60 Hz display would show.
constexpr double kShotFrameSeconds = 1.0 / 60;

}  // namespace

FrameLoop::FrameLoop(platform::FrontEnd& frontEnd, engine::Engine& engine, playtest::PlaySession& session,
                     FrameLimits limits, std::function<bool()> stopRequested)
    : frontEnd_(frontEnd),
      engine_(engine),
      session_(session),
      limits_(std::move(limits)),
      stopRequested_(std::move(stopRequested)) {}

// The small allowance absorbs rounding: a quotient a hair above 60 still gives 60 frames, while
// 60.6 gives 61.
std::int64_t FramesIn(double seconds, double frameSeconds) {
  return static_cast<std::int64_t>(std::ceil(seconds / frameSeconds - 1e-9));
}

void FrameLoop::Run() {
  while (RunFrame()) {
  }
}

bool FrameLoop::RunFrame() {
  if (over_) return false;
  if (!started_) {
    started_ = true;
    startedAt_ = frontEnd_.RealSeconds();
    if (!limits_.screenshots.empty()) frontEnd_.Tick(0);  // frame 1 shows time 0 when asked for it
  }
  return limits_.screenshots.empty() ? RunPlayingFrame() : RunScreenshotFrame();
}

bool FrameLoop::LimitReached() const {
  if (limits_.frames && frames_ >= *limits_.frames) return true;
  return limits_.seconds && frontEnd_.RealSeconds() - startedAt_ >= *limits_.seconds;
}

bool FrameLoop::StopAsked() const { return session_.stopped() || (stopRequested_ && stopRequested_()); }

bool FrameLoop::End() {
  over_ = true;
  return false;
}

bool FrameLoop::RunPlayingFrame() {
  if (!frontEnd_.PollEvents()) return End();
  // Tested before the pause, so a time limit can still end a paused run, and before the tick, so a
  // limit of N frames ticks exactly N.
  if (LimitReached()) {
    limitReached_ = true;
    return End();
  }
  if (frontEnd_.paused()) {
    frontEnd_.Idle();
    return true;
  }
  if (StopAsked()) return End();
  session_.BeforeFrame(engine_);
  frontEnd_.Tick(frontEnd_.NextFrameSeconds());
  session_.AfterFrame(engine_);
  frontEnd_.ShowFrame();
  ++frames_;
  return true;
}

bool FrameLoop::RunScreenshotFrame() {
  if (nextShot_ >= limits_.screenshots.size()) return End();
  const FrameLimits::Screenshot& shot = limits_.screenshots[nextShot_];
  const double at = std::max(0.0, shot.at);
  // A game that freezes its clock must not hold the process forever.
  if (!shotFrameLimit_)
    shotFrameLimit_ = static_cast<std::int64_t>(std::max(0.0, at - engine_.time().time()) / kShotFrameSeconds) * 20 + 60;
  // With the clock at 0 and a shot at 1 s, the limit is 60 * 20 + 60 = 1260 frames.
  if (engine_.time().time() < at - 1e-9 && shotFrames_ < *shotFrameLimit_) {
    if (!frontEnd_.PollEvents() || StopAsked()) {
      engine::log::Warning("screenshot: the run stopped at " + std::to_string(engine_.time().time()) +
                           " s of game time, before the shot at " + std::to_string(shot.at) + " s ('" + shot.path +
                           "' and any later shot not written)");
      return End();
    }
    session_.BeforeFrame(engine_);
    // What remains is game time but Tick takes real time, hence the division: 0.01 s left at scale
    // 2 needs a 0.005 s tick. A stopped clock gets whole frames, avoiding a division by zero.
    const double remaining = at - engine_.time().time();
    const float scale = engine_.time().timeScale();
    frontEnd_.Tick(scale > 0 ? std::min(kShotFrameSeconds, remaining / scale) : kShotFrameSeconds);
    engine_.WaitForOutsideWork(kShotFrameSeconds);
    session_.AfterFrame(engine_);
    ++shotFrames_;
    ++frames_;
    return true;
  }
  if (shotFrames_ >= *shotFrameLimit_)
    engine::log::Warning("screenshot: the game clock did not reach " + std::to_string(at) + " s; writing the frame at " +
                         std::to_string(engine_.time().time()) + " s");
  TakeShot(shot);
  return nextShot_ < limits_.screenshots.size() || End();
}

// Clearing the count and limit gives the next shot its own allowance, worked out from the clock at
// that point. A failed write is remembered in the exit code.
void FrameLoop::TakeShot(const FrameLimits::Screenshot& shot) {
  if (!frontEnd_.WriteScreenshot(shot.path)) exitCode_ = 1;
  ++nextShot_;
  shotFrames_ = 0;
  shotFrameLimit_.reset();
}

}  // namespace app
