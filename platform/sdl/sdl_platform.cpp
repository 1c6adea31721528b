/*
 * Runs one window's game loop: SDL events become engine input or pause and focus changes, then a
 * frame is ticked, drawn and presented. Drawing first collects the engine's state into a render
 * list, which the renderer then draws with the shared glyph atlas. Pause and focus are kept as
 * flags, so a repeated window event does not reach the engine twice. NextFrameSeconds supplies the
 * time step and caps the rate, relying on ShowFrame's frame count and on Idle to restart its
 * clock.
 */
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace platform {

std::unique_ptr<SdlPlatform> SdlPlatform::Open(engine::Engine& engine, const SdlConfig& config, std::string& error,
                                               bool& noDisplay) {
  WindowConfig windowConfig = config.window;
  if (windowConfig.title.empty()) windowConfig.title = engine.product().productName;
  // A scene drawn offscreen needs no depth in the window.
  if (SceneTarget::ClampScale(config.renderScale) < 1) windowConfig.depthBuffer = false;
  auto window = Window::Open(windowConfig, error, noDisplay);
  if (!window) return nullptr;
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(engine, std::move(window), config));
}

// The `window` parameter is empty once moved from, so capping_ asks the member window_ instead.
// The window must already be open here, since the renderer needs its GL context.
SdlPlatform::SdlPlatform(engine::Engine& engine, std::unique_ptr<Window> window, const SdlConfig& config)
    : engine_(engine),
      config_(config),
      window_(std::move(window)),
      collector_(atlas_, config.fonts),
      renderer_(std::make_unique<Renderer>(config.renderScale)),
      capping_(!window_->vsyncActive()) {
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
  // Both sizes are passed because they can differ: on a high-DPI display a window 585 wide may
  // have 1170 pixels.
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
  // The queue is drained even after a quit event, and quit_ is never cleared, so later calls
  // return false too.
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

bool SdlPlatform::WriteScreenshot(const std::string& path) {
  Draw();
  // Capture has to come before Present, because a swap leaves the back buffer's content undefined.
  const bool ok = WritePng(Capture(), path);
  Present();
  if (ok) engine::log::Info("screenshot: wrote '" + path + "' at " + std::to_string(engine_.time().time()) + " s");
  return ok;
}

void SdlPlatform::ShowFrame() {
  Draw();
  Present();
  if (++framesShown_ == 1) engine::log::Info(kFirstFrameLogLine);
}

double SdlPlatform::RealSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::Idle() {
  // Minimised: idle until an event (waking every 100 ms so the loop sees its time limit); the
  // frame after restoring counts from then.
  SDL_WaitEventTimeout(nullptr, 100);
  frameEnded_ = false;
}

double SdlPlatform::NextFrameSeconds() {
  using Clock = std::chrono::steady_clock;
  auto now = Clock::now();
  // With no earlier frame to measure from, at the start or after Idle, the step is 0, so time
  // spent minimised never reaches the engine as one long step.
  if (!frameEnded_) {
    frameEnded_ = true;
    lastFrameEnd_ = now;
    return 0;
  }
  // A frameCap below 1 counts as 1, which also keeps zero out of the division; 60 gives about 16.7
  // ms.
  const auto capPeriod = std::chrono::duration<double>(1.0 / std::max(config_.frameCap, 1.0));
  // A swap that returns far sooner than any display refreshes means vsync is not honoured.
  if (!capping_ && framesShown_ > 3 && now - lastFrameEnd_ < capPeriod / 4) {
    capping_ = true;
    engine::log::Info("window: vsync is not holding frames; capping at " + std::to_string(config_.frameCap) + " fps");
  }
  if (capping_ && now - lastFrameEnd_ < capPeriod) {
    // The wait is cut to whole milliseconds: with 10 of 16.7 ms gone it is 6. Reading the clock
    // again puts the real length of the sleep into the returned step.
    SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(capPeriod - (now - lastFrameEnd_)).count()));
    now = Clock::now();
  }
  const double seconds = std::chrono::duration<double>(now - lastFrameEnd_).count();
  lastFrameEnd_ = now;
  return seconds;
}

}  // namespace platform
