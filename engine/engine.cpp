#include "engine/engine.h"

#include "engine/backends/refusing_backends.h"
#include "engine/core/data_folder.h"
#include "engine/engine_components.h"
#include "engine/video/video_player.h"

namespace engine {

namespace {

// The config with every backend it lacks filled in, so that each member below takes one.
EngineConfig Completed(EngineConfig config) {
  FillMissingBackends(config.backends);
  return config;
}

}  // namespace

Engine::Engine(EngineConfig config) : Engine(Completed(std::move(config)), BackendsFilled{}) {}

Engine::Engine(EngineConfig&& config, BackendsFilled)
    : product_(std::move(config.product)),
      dataFolder_(config.dataFolder),
      dataFolderWritable_(DataFolderIsWritable(config.dataFolder)),
      prefs_(std::move(config.backends.preferences)),
      web_(std::move(config.backends.web)),
      reachability_(std::move(config.backends.reachability)),
      video_(std::move(config.backends.video)),
      deviceProbe_(std::move(config.backends.deviceProbe)),
      urlOpener_(std::move(config.backends.browser)),
      resources_(std::move(config.assetsRoot), components_) {
  if (config.seed) random_.Seed(*config.seed);
  RegisterEngineComponents(components_);
  RegisterEngineAssetLoaders(resources_);
}

// This body runs before any member is destroyed, so physics_ gets the call before scene_ tears its
// components down.
Engine::~Engine() { physics_.StopEvents(); }

const DeviceInfo& Engine::device() {
  if (device_) return *device_;
  // A kept id (in the data folder, or in a lasting store where there is none) is the
  // system's entropy: machines run with the same seed are still different devices. An id for
  // this run only draws on the engine's random source, so a seeded run without a data folder
  // and with preferences in memory reports the same device each time.
  const bool keptInPreferences = dataFolder_.empty() && prefs_.persistent();
  const bool keptAnywhere = !dataFolder_.empty() || keptInPreferences;
  const RandomBits bits = keptAnywhere ? SystemEntropy() : RandomBits([this] { return random_.Bits(); });
  DeviceInfo info = CollectDeviceInfo(*deviceProbe_, product_, dataFolder_, bits);
  if (keptInPreferences) info.uniqueId = KeepDeviceId(prefs_, std::move(info.uniqueId));
  return device_.emplace(std::move(info));
}

void Engine::SetReachability(std::unique_ptr<NetworkReachability> r) {
  reachability_ = r ? std::move(r) : std::make_unique<FixedReachability>(false);
}

void Engine::SetVideoBackend(std::unique_ptr<VideoBackend> backend) {
  video_ = backend ? std::move(backend) : std::make_unique<RefusingVideoBackend>();
}

void Engine::Tick(double realSeconds) {
  time_.BeginFrame(realSeconds);
  web_.Poll();
  input_.BeginFrame();
  gestures_.Process(input_.pointerEvents());
  eventSystem_.Process(input_.pointerEvents(), input_.screenSize());
  scene_.RunPendingStarts();
  while (time_.TakeFixedStep()) {
    time_.inFixedStep_ = true;
    scene_.FixedUpdate();
    tweens_.StepFixed(time_.fixedDeltaTime());
    physics_.Step(time_.fixedDeltaTime(), scene_.structureVersion());
    scene_.RunPendingStarts();
    // Cleared only after the pending starts, so those also run with the flag set.
    time_.inFixedStep_ = false;
  }
  scene_.RunPendingStarts();
  scene_.Update();
  routines_.ResumeFrame();
  tweens_.StepFrame(time_.deltaTime(), time_.unscaledDeltaTime());
  scene_.LateUpdate();
  routines_.ResumeEndOfFrame();
  audio_.Update(time_.unscaledDeltaTime());
  scene_.FlushDestroyed();
  prefs_.CommitIfChanged();
}

void Engine::SetPaused(bool paused) {
  scene_.SendApplicationPause(paused);
  if (paused) prefs_.Save();
}

void Engine::WaitForOutsideWork(double maxSeconds) {
  // A download in flight is web work too: the player that waits for it opens only afterwards.
  if (web_.inFlight() > 0) {
    web_.WaitForActivity(maxSeconds);
    return;
  }
  // A playing video's decoder returns at once while it is ahead of the picture due.
  for (VideoPlayer* player : scene_.FindAll<VideoPlayer>())
    if (player->isPreparing() || player->isPlaying()) player->WaitUntilBuffered(maxSeconds);
}

void Engine::SetFocused(bool focused) { scene_.SendApplicationFocus(focused); }
void Engine::Quit() {
  scene_.SendApplicationQuit();
  prefs_.Save();
}

}  // namespace engine
