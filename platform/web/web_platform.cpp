/*
 * Runs the engine on a page's canvas through a WebGL 2 context. PollEvents feeds sizes and typed
 * text to the engine, NextFrameSeconds measures the step and Tick spends it; the picture is drawn
 * later, by EndAnimationFrame or WriteScreenshot, both through Draw. RefreshSizes keeps the
 * canvas, the pointer translation and the engine on the same size. Visibility and leave events
 * arrive outside that sequence, as static callbacks that find the object through their user-data
 * pointer.
 */
#include "platform/web/web_platform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "platform/gl/screenshot.h"

namespace platform {

std::unique_ptr<WebPlatform> WebPlatform::Open(engine::Engine& engine, const WebConfig& config, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.antialias = false;
  // The scene is drawn offscreen and scaled up (SceneTarget): the canvas needs no depth.
  attributes.depth = SceneTarget::ClampScale(config.renderScale) >= 1;
  attributes.stencil = false;
  attributes.premultipliedAlpha = false;
  attributes.preserveDrawingBuffer = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(config.canvas.c_str(), &attributes);
  // Emscripten reports failure as zero or a negative code, so the handle is valid only above zero.
  if (context <= 0) {
    error = "this browser gives no WebGL 2 context on " + config.canvas + " (error " + std::to_string(context) + ")";
    return nullptr;
  }
  // Has to come before the constructor, whose initialiser list builds the renderer and needs a
  // current context.
  emscripten_webgl_make_context_current(context);
  return std::unique_ptr<WebPlatform>(new WebPlatform(engine, config, context));
}

WebPlatform::WebPlatform(engine::Engine& engine, const WebConfig& config, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : engine_(engine),
      config_(config),
      context_(context),
      audio_(std::make_unique<WebAudioBackend>()),
      atlas_(config.atlasSize),
      collector_(atlas_, config.fonts),
      renderer_(std::make_unique<Renderer>(config.renderScale)),
      input_(config.canvas, engine.input()),
      textEntry_(engine.input()) {
  // The stored ratio starts at 0, which no real device ratio equals, so this first call gets past
  // the early return and sets every size.
  RefreshSizes();
  engine_.audio().SetBackend(audio_.get());
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  emscripten_set_beforeunload_callback(this, OnLeave);
}

WebPlatform::~WebPlatform() {
  // Both callbacks hold this object's address, so they go before anything they could reach is torn
  // down.
  emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
  // Reset by hand because members are destroyed only after this body, by which time the context is
  // gone.
  renderer_.reset();
  // The engine outlives us: it must stop playing before the sound goes.
  engine_.audio().SetBackend(nullptr);
  audio_.reset();
  emscripten_webgl_destroy_context(context_);
}

void WebPlatform::RefreshSizes() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(config_.canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), config_.maxPixelRatio);
  // Setting a canvas's size clears its drawing buffer, even to the same value, so an unchanged
  // size must stop here.
  if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == pixelRatio_) return;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelRatio_ = ratio;
  // With the default cap of 2, a 390 pixel wide canvas on a ratio 3 screen gets 390 * 2 = 780
  // pixels. A collapsed canvas still gets 1, never 0.
  pixelWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  pixelHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  emscripten_set_canvas_element_size(config_.canvas.c_str(), pixelWidth_, pixelHeight_);
  input_.SetSizes(cssWidth, cssHeight, pixelWidth_, pixelHeight_);
  engine_.input().SetScreenSize({pixelWidth_, pixelHeight_});
}

void WebPlatform::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) input_.CancelPointers();
  audio_->HoldOutput(paused);
  // Forgets the last frame's time, so the first frame after the pause measures 0 seconds instead
  // of the whole time hidden.
  lastFrameAt_.reset();
  engine_.SetPaused(paused);
}

bool WebPlatform::PollEvents() {
  RefreshSizes();
  textEntry_.QueueTyped();
  return true;
}

double WebPlatform::RealSeconds() const { return emscripten_get_now() / 1000; }

double WebPlatform::NextFrameSeconds() {
  if (config_.fixedFrameSeconds > 0) return config_.fixedFrameSeconds;
  const double now = RealSeconds();
  const double seconds = lastFrameAt_ ? now - *lastFrameAt_ : 0;
  lastFrameAt_ = now;
  return seconds;
}

void WebPlatform::Tick(double realSeconds) {
  engine_.Tick(realSeconds);
  // Follows the tick so that a prompt opened or closed during it moves the field's focus in the
  // same turn.
  textEntry_.FollowTextInput();
}

void WebPlatform::Draw() {
  collector_.Collect(engine_, pixelWidth_, pixelHeight_, list_, renderer_->sceneScale());
  stats_ = renderer_->Draw(list_, atlas_, pixelWidth_, pixelHeight_);
  if (++framesDrawn_ == 1) engine::log::Info(kWebFirstFrameLogLine);
}

void WebPlatform::EndAnimationFrame() {
  if (std::exchange(drawDue_, false)) Draw();
}

bool WebPlatform::WriteScreenshot(const std::string& path) {
  // The context does not preserve its drawing buffer, so the pixels are read straight after a
  // fresh draw. That draw also serves the pending frame, hence the cleared flag.
  Draw();
  drawDue_ = false;
  const bool ok = WritePng(ReadFramebuffer(pixelWidth_, pixelHeight_), path);
  if (ok) engine::log::Info("screenshot: wrote '" + path + "' at " + std::to_string(engine_.time().time()) + " s");
  return ok;
}

EM_BOOL WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebPlatform*>(self)->SetPaused(e->hidden);
  return EM_FALSE;
}

const char* WebPlatform::OnLeave(int, const void*, void* self) {
  WebPlatform& platform = *static_cast<WebPlatform*>(self);
  // Emptied before the call, so a second beforeunload event finds no hook to run again.
  if (auto leave = std::exchange(platform.config_.leave, nullptr)) leave();
  return nullptr;  // no "leave the page?" question
}

}  // namespace platform
