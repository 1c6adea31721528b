#pragma once
// The game's test world: a headless engine reading the fixture resources of tests/game/fixtures,
// every game, riding and services component registered, and the fixture game scene loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "game/core/data_manager.h"
#include "game/core/game.h"
#include "game/core/map.h"
#include "game/core/resources_manager.h"
#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/pan_controller.h"
#include "game/player/player.h"
#include "gameutils/root/ov_manager.h"
#include "platform/headless/headless_platform.h"
#include "tests/game/fixture_screens.h"
#include "tests/support/test_backends.h"

namespace Orvane::test {

struct WorldOptions {
  int screenWidth = 1248;
  int screenHeight = 2688;
  double frameSeconds = 1.0 / 60.0;
  std::uint64_t seed = 7;
  /// The scene LoadScene instantiates (a resource path below the fixture root).
  std::string scene = "Scenes/Game";
};

class GameWorld {
 public:
  explicit GameWorld(WorldOptions options = {})
      : engine(engine::testing::WithTestBackends(engine::EngineConfig{.seed = options.seed, .dataFolder = {}, .assetsRoot = FixtureRoot()})),
        platform(engine, {.frameSeconds = options.frameSeconds,
                          .screenWidth = options.screenWidth,
                          .screenHeight = options.screenHeight}),
        scenePath(options.scene) {
    RegisterGameForTests(engine);
  }

  /// Instantiates the fixture scene; the game enters Home at the first frame.
  void LoadScene() {
    scene = engine.resources().Load<engine::Prefab>(scenePath);
    ASSERT_TRUE(scene);
    ASSERT_FALSE(scene->InstantiateAll(engine).empty());
  }
  /// LoadScene, then one frame: the game is at Home with its first level.
  void Start() {
    LoadScene();
    platform.Step();
  }

  Game& game() const { return *OVBehaviour::GAME; }
  Player& player() const { return *OVBehaviour::PLAYER; }
  Cam& cam() const { return *OVBehaviour::CAM; }
  DataManager& data() const { return *OVBehaviour::DATAMANAGER; }
  ResourcesManager& resources() const { return *OVBehaviour::RESOURCESMANAGER; }
  GameUtils::OVManager& services() const { return *OVBehaviour::OVMANAGER; }
  Map* map() const { return game().map(); }
  TestMenuGame& menuGame() const { return static_cast<TestMenuGame&>(*game().menuGame); }
  engine::Animator& rider() const { return *player().character()->anim(); }
  engine::GameObject& object(const std::string& path) {
    engine::GameObject* o = engine.scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  /// Names of the active screens, in the order of Game's fields.
  std::string ActiveScreens() const {
    std::string out;
    for (AMenu* m : {game().menuHome.Get(), static_cast<AMenu*>(game().menuGame.Get()), game().menuLose.Get(),
                     static_cast<AMenu*>(game().menuWin.Get()), game().menuShop.Get()})
      if (m->gameObject().activeSelf()) out += (out.empty() ? "" : " ") + m->gameObject().name();
    return out;
  }
  /// Children of the level instance named `name`.
  int CountInLevel(const std::string& name) const {
    int n = 0;
    for (const auto& child : map()->transform().children()) n += child->name() == name;
    return n;
  }
  /// The object spawned in the level last.
  engine::GameObject& LastInLevel() const {
    return map()->transform().GetChild(map()->transform().childCount() - 1).gameObject();
  }
  /// Runs frames until `done` holds or `seconds` of real time have passed; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    const double until = engine.time().unscaledTime() + seconds;
    while (engine.time().unscaledTime() < until) {
      platform.Step();
      if (done()) return true;
    }
    return done();
  }
  void Play() {
    game().SetState(Game::States::Playing);
  }

  engine::Engine engine;
  platform::HeadlessPlatform platform;
  std::string scenePath;
  std::shared_ptr<engine::Prefab> scene;
};

}  // namespace Orvane::test
