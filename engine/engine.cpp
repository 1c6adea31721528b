#include "engine/engine.h"

namespace engine {

Engine::Engine(EngineConfig config) {
  if (config.seed) random_.Seed(*config.seed);
}

Engine::~Engine() { physics_.StopEvents(); }

void Engine::Tick(double realSeconds) {
  time_.BeginFrame(realSeconds);
  scene_.RunPendingStarts();
  while (time_.TakeFixedStep()) {
    time_.inFixedStep_ = true;
    scene_.FixedUpdate();
    physics_.Step(time_.fixedDeltaTime(), scene_.structureVersion());
    scene_.RunPendingStarts();
    time_.inFixedStep_ = false;
  }
  scene_.RunPendingStarts();
  scene_.Update();
  routines_.ResumeFrame();
  scene_.LateUpdate();
  routines_.ResumeEndOfFrame();
  scene_.FlushDestroyed();
  time_.EndFrame();
}

void Engine::SetPaused(bool paused) { scene_.SendApplicationPause(paused); }
void Engine::SetFocused(bool focused) { scene_.SendApplicationFocus(focused); }
void Engine::Quit() { scene_.SendApplicationQuit(); }

}  // namespace engine
