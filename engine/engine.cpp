#include "engine/engine.h"

namespace engine {

Engine::Engine(EngineConfig config) {
  if (config.seed) random_.Seed(*config.seed);
}

Engine::~Engine() = default;

void Engine::Tick(double realSeconds) {
  time_.BeginFrame(realSeconds);
  input_.BeginFrame();
  gestures_.Process(input_.pointerEvents());
  eventSystem_.Process(input_.pointerEvents(), input_.screenSize());
  scene_.RunPendingStarts();
  while (time_.TakeFixedStep()) {
    time_.inFixedStep_ = true;
    scene_.FixedUpdate();
    scene_.RunPendingStarts();
    time_.inFixedStep_ = false;
  }
  scene_.RunPendingStarts();
  scene_.Update();
  routines_.ResumeFrame();
  scene_.LateUpdate();
  routines_.ResumeEndOfFrame();
  audio_.Update(time_.unscaledDeltaTime());
  scene_.FlushDestroyed();
}

void Engine::SetPaused(bool paused) { scene_.SendApplicationPause(paused); }
void Engine::SetFocused(bool focused) { scene_.SendApplicationFocus(focused); }
void Engine::Quit() { scene_.SendApplicationQuit(); }

}  // namespace engine
