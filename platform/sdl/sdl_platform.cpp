#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace platform {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(engine::Engine& engine, const SdlConfig& config, std::string& error,
                                               bool& noDisplay) {
  WindowConfig windowConfig = config.window;
  // A scene drawn offscreen needs no depth in the window.
  if (SceneTarget::ClampScale(config.renderScale) < 1) windowConfig.depthBuffer = false;
  auto window = Window::Open(windowConfig, error, noDisplay);
  if (!window) return nullptr;
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(engine, std::move(window), config));
}

SdlPlatform::SdlPlatform(engine::Engine& engine, std::unique_ptr<Window> window, const SdlConfig& config)
    : engine_(engine),
      config_(config),
      window_(std::move(window)),
      collector_(atlas_, config.fonts),
      renderer_(std::make_unique<Renderer>(config.renderScale)) {
  RefreshSizes();
  if (config.sound) OpenSound();
}

SdlPlatform::~SdlPlatform() {
  renderer_.reset();
  // The engine outlives us: it must stop talking to the device before the device goes.
  if (audio_) engine_.audio().SetBackend(nullptr);
  audio_.reset();
}

void SdlPlatform::OpenSound() {
  audio_ = OpenSdlAudio();  // null after one log line: the game goes on silent
  if (audio_) engine_.audio().SetBackend(audio_.get());
}

void SdlPlatform::RefreshSizes() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdl(), &w, &h);
  events_.SetSizes(w, h, pixelWidth(), pixelHeight());
  engine_.input().SetScreenSize({pixelWidth(), pixelHeight()});
}

void SdlPlatform::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) events_.CancelPointers(engine_.input());
  if (audio_) audio_->HoldOutput(paused);
  engine_.SetPaused(paused);
}

void SdlPlatform::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  engine_.SetFocused(focused);
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSizes(); break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

bool SdlPlatform::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
    else events_.Translate(e, engine_.input());
  }
  return !quit_;
}

void SdlPlatform::Draw() {
  int w = pixelWidth(), h = pixelHeight();
  collector_.Collect(engine_, w, h, list_, renderer_->sceneScale());
  stats_ = renderer_->Draw(list_, atlas_, w, h);
}

void SdlPlatform::Tick(double realSeconds) {
  engine_.Tick(realSeconds);
  if (audio_) audio_->Update();
  FollowTextInput();
}

// SDL's text input (and an on-screen keyboard where the system has one) runs exactly while a
// text prompt is open.
void SdlPlatform::FollowTextInput() {
  const bool wanted = engine_.input().textInputWanted();
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlPlatform::TickAndDraw(double realSeconds) {
  Tick(realSeconds);
  Draw();
}

void SdlPlatform::Present() { window_->Present(); }

Image SdlPlatform::Capture() const { return ReadFramebuffer(pixelWidth(), pixelHeight()); }

bool SdlPlatform::TickUntil(double at, const RunLimits& limits) {
  const double frame = 1.0 / 60;
  // A game that freezes its clock must not hold the process forever.
  const auto maxFrames = static_cast<std::int64_t>(std::max(0.0, at - engine_.time().time()) / frame) * 20 + 60;
  std::int64_t frames = 0;
  while (engine_.time().time() < at - 1e-9 && frames < maxFrames) {
    if (!PollEvents() || (limits.beforeFrame && !limits.beforeFrame())) return false;
    double remaining = at - engine_.time().time();
    float scale = engine_.time().timeScale();
    Tick(scale > 0 ? std::min(frame, remaining / scale) : frame);
    // The clock runs ahead of real time here: let the network and the video decoders catch
    // up, so that what arrives by a shot's game time is what a player would see by then.
    engine_.WaitForOutsideWork(frame);
    if (limits.afterFrame) limits.afterFrame();
    ++frames;
  }
  if (frames >= maxFrames)
    engine::log::Warning("screenshot: the game clock did not reach " + std::to_string(at) + " s; writing the frame at " +
                         std::to_string(engine_.time().time()) + " s");
  return true;
}

int SdlPlatform::RunForScreenshots(const RunLimits& limits) {
  // Only the frames of the shots are drawn: the ones between change nothing that is not ticked.
  Tick(0);  // frame 1 shows time 0 when asked for it
  int code = 0;
  for (const RunLimits::Screenshot& shot : limits.screenshots) {
    if (!TickUntil(std::max(0.0, shot.at), limits)) {
      engine::log::Warning("screenshot: the run stopped at " + std::to_string(engine_.time().time()) +
                           " s of game time, before the shot at " + std::to_string(shot.at) + " s ('" + shot.path +
                           "' and any later shot not written)");
      break;
    }
    Draw();
    const bool ok = WritePng(Capture(), shot.path);
    Present();
    if (ok)
      engine::log::Info("screenshot: wrote '" + shot.path + "' at " + std::to_string(engine_.time().time()) + " s");
    else
      code = 1;
  }
  return code;
}

int SdlPlatform::Run(const RunLimits& limits) {
  if (!limits.screenshots.empty()) return RunForScreenshots(limits);
  using Clock = std::chrono::steady_clock;
  const auto capPeriod = std::chrono::duration<double>(1.0 / std::max(config_.frameCap, 1.0));
  bool cap = !window_->vsyncActive();
  auto last = Clock::now();
  const auto start = last;
  double delta = 0;
  std::int64_t frame = 0;
  while (PollEvents()) {
    if (limits.frames && frame >= *limits.frames) break;
    if (limits.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *limits.seconds) break;
    if (paused_) {
      // Minimised: idle until an event (waking every 100 ms for the time limit); the frame
      // after restoring counts from then.
      SDL_WaitEventTimeout(nullptr, 100);
      last = Clock::now();
      delta = 0;
      continue;
    }
    if (limits.beforeFrame && !limits.beforeFrame()) break;
    Tick(delta);
    if (limits.afterFrame) limits.afterFrame();
    Draw();
    Present();
    if (++frame == 1) engine::log::Info(kFirstFrameLogLine);
    auto now = Clock::now();
    // A swap that returns far sooner than any display refreshes means vsync is not honoured.
    if (!cap && frame > 3 && now - last < capPeriod / 4) {
      cap = true;
      engine::log::Info("window: vsync is not holding frames; capping at " + std::to_string(config_.frameCap) + " fps");
    }
    if (cap && now - last < capPeriod) {
      SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(capPeriod - (now - last)).count()));
      now = Clock::now();
    }
    delta = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  return 0;
}

}  // namespace platform
