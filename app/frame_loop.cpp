#include "app/frame_loop.h"

#include <algorithm>

#include "engine/core/log.h"

namespace app {

namespace {

// Screenshot mode's frame: what a 60 Hz display would show.
constexpr double kShotFrameSeconds = 1.0 / 60;

}  // namespace

FrameLoop::FrameLoop(platform::FrontEnd& frontEnd, engine::Engine& engine, PlaySession& session, FrameLimits limits,
                     std::function<bool()> stopRequested)
    : frontEnd_(frontEnd),
      engine_(engine),
      session_(session),
      limits_(std::move(limits)),
      stopRequested_(std::move(stopRequested)) {}

void FrameLoop::Run() {
  while (RunFrame()) {
  }
}

bool FrameLoop::RunFrame() {
  if (over_) return false;
  if (!started_) {
    started_ = true;
    startedAt_ = frontEnd_.RealSeconds();
    if (limits_.screenshot) frontEnd_.Tick(0);  // frame 1 shows time 0 when asked for it
  }
  return limits_.screenshot ? RunScreenshotFrame() : RunPlayingFrame();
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
  const FrameLimits::Screenshot& shot = *limits_.screenshot;
  const double at = std::max(0.0, shot.at);
  // A game that freezes its clock must not hold the process forever.
  const auto maxFrames = static_cast<std::int64_t>(at / kShotFrameSeconds) * 20 + 60;
  const bool due = engine_.time().time() >= at - 1e-9;
  if (!due && frames_ < maxFrames && frontEnd_.PollEvents() && !StopAsked()) {
    session_.BeforeFrame(engine_);
    const double remaining = at - engine_.time().time();
    const float scale = engine_.time().timeScale();
    frontEnd_.Tick(scale > 0 ? std::min(kShotFrameSeconds, remaining / scale) : kShotFrameSeconds);
    session_.AfterFrame(engine_);
    ++frames_;
    return true;
  }
  if (frames_ >= maxFrames)
    engine::log::Warning("screenshot: the game clock did not reach " + std::to_string(at) + " s; writing the frame at " +
                         std::to_string(engine_.time().time()) + " s");
  if (!frontEnd_.WriteScreenshot(shot.path)) exitCode_ = 1;
  return End();
}

}  // namespace app
