#pragma once
// ServicesWorld: an engine with the publisher services' root, for the services' tests.
//
//   ServicesWorld world(folder.path());        // a data folder keeps the store across runs
//   world.config->ABSamples = {"Tutorial"};    // the configuration the root is given
//   world.AddManager<ABTestingManager>();      // managers below the root, before Create
//   world.SetDate(2025y / 3 / 7);              // the root's clock, a UTC day at noon
//   world.Create();                            // the root's creation steps run now
//
// The root object stays inactive until Create, so that managers and the clock are in place
// when the root looks for them, as they are when its prefab is instantiated. Restart ends the
// run (quit, engine gone) and starts a new one over the same data folder; managers and
// configuration must be given again before the next Create. One created root lives per
// process, as in the game: a second world created while the first root lives destroys its own.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/root/root_registration.h"
#include "tests/support/test_backends.h"
#include "tests/support/test_product.h"

namespace Orvane::GameUtils::testing {

class ServicesWorld {
 public:
  explicit ServicesWorld(std::filesystem::path dataFolder = {}, bool developerBuild = true)
      : _dataFolder(std::move(dataFolder)), _developerBuild(developerBuild) {
    Begin();
  }
  ~ServicesWorld() { End(); }
  ServicesWorld(const ServicesWorld&) = delete;
  ServicesWorld& operator=(const ServicesWorld&) = delete;

  engine::Engine& engine() { return *_engine; }
  engine::GameObject& rootObject() { return *_rootObject; }
  OVManager& root() { return *_root; }

  /// Adds a T on a child of the root named after `name` (or on the root object itself).
  template <class T>
  T* AddManager(const std::string& name = "Manager", bool onRoot = false) {
    engine::GameObject* holder =
        onRoot ? _rootObject : _engine->scene().CreateGameObject(name, &_rootObject->transform());
    return holder->AddComponent<T>();
  }

  /// Drives the root's clock: noon (UTC) of `day`, or an exact time.
  void SetDate(std::chrono::sys_days day) { _now = day + std::chrono::hours(12); }
  void SetNow(std::chrono::system_clock::time_point now) { _now = now; }
  std::chrono::system_clock::time_point now() const { return _now; }

  /// Runs the root's creation (and its managers') by activating the root object.
  void Create() {
    _root->ovConfig = config;
    _rootObject->SetActive(true);
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Tick(1.0 / 60.0);
  }

  /// Quits this run and starts the next over the same data folder (a new, inactive root).
  void Restart() {
    End();
    Begin();
  }

  /// The configuration handed to the root at Create; a fresh default one per run.
  std::shared_ptr<OVConfig> config;

 private:
  void Begin() {
    _engine = std::make_unique<engine::Engine>(engine::testing::WithTestBackends(
        engine::EngineConfig{.seed = 7, .dataFolder = _dataFolder, .product = engine::testing::TestProduct()}));
    RegisterServicesComponents(_engine->components());
    RegisterServicesAssetLoaders(_engine->resources());
    config = std::make_shared<OVConfig>();
    _rootObject = _engine->scene().CreateGameObject("OVManager");
    _rootObject->SetActive(false);
    _root = _rootObject->AddComponent<OVManager>(_developerBuild);
    _root->SetClock([this] { return _now; });
  }
  void End() {
    if (!_engine) return;
    _engine->Quit();
    _engine.reset();
  }

  std::filesystem::path _dataFolder;
  bool _developerBuild;
  std::chrono::system_clock::time_point _now =
      std::chrono::sys_days(std::chrono::year(2025) / 3 / 7) + std::chrono::hours(12);
  std::unique_ptr<engine::Engine> _engine;
  engine::GameObject* _rootObject = nullptr;
  OVManager* _root = nullptr;
};

}  // namespace Orvane::GameUtils::testing
