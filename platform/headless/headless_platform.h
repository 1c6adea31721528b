#pragma once
// The headless platform: no window, no audio device, an exactly driven clock. Tests, bots
// and benchmarks run the engine through it; every run with the same input is the same. As a
// FrontEnd (platform/front_end.h) it has no events and never pauses on its own (a script
// pauses the engine itself), every frame is one configured step, and nothing is drawn.

#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "platform/front_end.h"
#include "platform/headless/headless_audio_backend.h"

namespace platform {

struct HeadlessConfig {
  /// Length of one frame in seconds of real time (60 frames per second by default).
  double frameSeconds = 1.0 / 60.0;
  int screenWidth = 585;
  int screenHeight = 1263;
};

class HeadlessPlatform final : public FrontEnd {
 public:
  /// Sets the engine's screen size and plugs its audio into a headless device until destroyed.
  explicit HeadlessPlatform(engine::Engine& engine, HeadlessConfig config = {});
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  /// Runs one frame of the configured length (or of `seconds` when given).
  void Step();
  void Step(double seconds);

  /// The FrontEnd turn: no events (true), never paused, frames of the configured length,
  /// Tick is Step, nothing drawn; a screenshot is refused with one log line.
  bool PollEvents() override { return true; }
  bool paused() const override { return false; }
  void Idle() override {}
  double NextFrameSeconds() override { return config_.frameSeconds; }
  void Tick(double realSeconds) override { Step(realSeconds); }
  void ShowFrame() override {}
  double RealSeconds() const override { return realSeconds_; }
  bool WriteScreenshot(const std::string& path) override;
  /// Runs whole frames until at least `seconds` of real time have passed.
  void RunFor(double seconds);
  /// Runs `frames` frames.
  void RunFrames(std::int64_t frames);

  /// Queues a pointer event for the next frame; x, y in screen pixels from the bottom-left.
  void InjectPointer(engine::PointerPhase phase, int id, float x, float y);
  /// Down, then Up one frame later at the same place (two frames run).
  void Tap(float x, float y, int id = 0);
  /// Queues a key press for the next frame.
  void InjectKey(engine::Key key);
  /// Changes the screen size, as a window resize would.
  void Resize(int width, int height);

  engine::Engine& engine() { return engine_; }
  HeadlessAudioBackend& audio() { return audio_; }
  const HeadlessConfig& config() const { return config_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }

 private:
  engine::Engine& engine_;
  HeadlessConfig config_;
  HeadlessAudioBackend audio_;
  double realSeconds_ = 0;
};

}  // namespace platform
