/*
 * Runs the game as a state machine: SetState is the one place that changes the state, and it calls
 * the Enter method of the new one. Start leads to Home, which rebuilds the level through Reset;
 * Playing arms the watchdog that Update advances; Win and Lose end the run and settle its result.
 * The level built on entering Home is the one the following run uses, so its length and its
 * diamonds are read from the same _map until the next Reset.
 */
#include "game/core/game.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/core/game_feedback.h"
#include "game/core/map.h"
#include "game/core/resources_manager.h"
#include "game/economy/currency_manager.h"
#include "game/player/pan_controller.h"
#include "game/player/player.h"
#include "game/track/tutorial_overlay.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane {

namespace {

// `field` serves only the error line. HideMenu below skips an empty reference silently, so a
// screen missing from the data is reported only when its turn to show comes.
void ShowMenu(AMenu* menu, const char* field) {
  if (menu)
    menu->Display();
  else
    engine::log::Error(std::string("[Game] no screen set in ") + field);
}

void HideMenu(AMenu* menu) {
  if (menu) menu->Hide();
}

}  // namespace

void Game::Awake() {
  OVBehaviour::Awake();
  SetGame(this);
}

void Game::Start() { SetState(States::Home); }

void Game::SetState(States value) {
  // Without this test a repeated Win would advance the level twice, and a repeated Lose would take
  // the diamonds back twice.
  if (value == _state) return;
  // _map is empty until BuildLevel succeeds. Refusing here, before the value is stored, leaves the
  // old state and its screen untouched and fires no event.
  if (value == States::Playing && !_map) {
    engine::log::Error("[Game] there is no level instance: the run does not start");
    return;
  }
  // Stored before the event and the entry actions, so a listener that asks state() already gets
  // the new value.
  _state = value;
  _onStateChange.Invoke(value);
  switch (value) {
    case States::Home: EnterHome(); break;
    case States::Playing: EnterPlaying(); break;
    case States::Lose: EnterLose(); break;
    case States::Win: EnterWin(); break;
    case States::None: break;
  }
}

void Game::Update() {
  // Time outside Playing never reaches the watchdog, so waiting on the home or result screens does
  // not count towards the limit.
  if (_state != States::Playing || !engine()) return;
  if (_watchdog.Advance(engine()->time().deltaTime(), IsRideHeldForALesson())) EndAStuckRun();
}

// A lesson halts the ride under its darkening overlay until the player presses the skill.
bool Game::IsRideHeldForALesson() const {
  const engine::GameObject* overlay = TutorialOverlay();
  return overlay && overlay->activeInHierarchy();
}

void Game::EndAStuckRun() {
  const int level = DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL;
  engine::log::Error("[Game] the run of level " + std::to_string(level) + " has gone on for " +
                     std::to_string(static_cast<int>(_watchdog.elapsed())) + " s, far longer than its track takes (" +
                     std::to_string(static_cast<int>(_watchdog.limit())) + " s): it ends as a loss");
  if (PLAYER) PLAYER->StopPlayer();
  Lose();
}

void Game::Win() {
  // Win and Lose test the registered GAME, not this object. Whichever comes first moves the state
  // out of Playing, so the other then fails its test.
  if (GAME && GAME->state() == States::Playing) GAME->SetState(States::Win);
}

void Game::Lose() {
  if (GAME && GAME->state() == States::Playing) GAME->SetState(States::Lose);
}

void Game::EnterHome() {
  HideAllMenus();
  ShowMenu(menuHome.Get(), "menuHome");
  Reset();
}

void Game::EnterPlaying() {
  // The limit is based on this level's length; trackLength() is 0 when the template lacks a
  // reference point.
  _watchdog.Start(_map ? _map->trackLength() : 0);
  if (menuGame && menuGame->buttonsList) menuGame->buttonsList->SetActive(true);
  if (OVMANAGER) OVMANAGER->OnGameStarted(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL);
  HideAllMenus();
  ShowMenu(menuGame.Get(), "menuGame");
}

void Game::EnterLose() {
  if (OVMANAGER) OVMANAGER->OnGameFinished(false, 0);
  PlayFeedback(Feedback::Lose);
  HideAllMenus();
  // Runs once per lost run, since Lose is entered only from Playing through Lose(), and before the
  // lose screen is shown, so the balance is already reduced by then.
  TakeBackRunGems();
  ShowMenu(menuLose.Get(), "menuLose");
}

// The run's diamonds were paid into the balance as they were picked up; a lost run gives them
// back (a finale's bonus was never paid in, so it is not taken).
void Game::TakeBackRunGems() {
  if (!_map) return;
  CurrencyManager* currencies = CurrencyManager::Instance.Get();
  if (!currencies) {
    engine::log::Error("There is no Currency manager in this scene");
    return;
  }
  // The negated amount turns the addition into a withdrawal. With 5 diamonds paid in, -5 is added.
  currencies->AddCurrency(CurrencyManager::CurrencyType::Gem, -_map->gemsPaidIn());
}

void Game::EnterWin() {
  if (RESOURCESMANAGER) RESOURCESMANAGER->SetMapLast(nullptr);
  if (OVMANAGER) OVMANAGER->OnGameFinished(true, 0);
  // Advanced after the result is reported and before the next entry into Home builds a level.
  if (DATAMANAGER) DATAMANAGER->NextLevel();
  PlayFeedback(Feedback::Win);
  HideAllMenus();
  ShowMenu(menuWin.Get(), "menuWin");
}

void Game::Reset() {
  // The order matters: the old level has to go before its successor is built, and the player is
  // reset last because the spawn point belongs to the new level.
  DestroyLevel();
  if (auto* pan = gameObject().GetComponent<PanController>()) pan->Reset();
  BuildLevel();
  if (PLAYER) PLAYER->ResetPlayer();
}

// The old level goes at once, not at the end of the frame, so that the new copy never shares a
// frame (contacts, name lookups) with it.
void Game::DestroyLevel() {
  if (!_map) return;
  engine::GameObject& level = _map->gameObject();
  // The object is taken from _map first, then the reference is cleared, so map() is already empty
  // while the old level is being destroyed.
  _map.Reset();
  if (engine::Scene* s = scene()) s->DestroyImmediate(&level);
}

void Game::BuildLevel() {
  if (!RESOURCESMANAGER || !engine()) {
    engine::log::Error("[Game] no ResourcesManager in this scene: no level is built");
    return;
  }
  std::shared_ptr<engine::Prefab> map = RESOURCESMANAGER->GetMap();
  if (!map) return;  // ResourcesManager has said why
  // Parented to this object's transform, which makes the level a direct child of Game.
  engine::GameObject* copy = map->Instantiate(*engine(), &transform());
  if (!copy) return;  // the prefab loader has said why
  _map = copy->GetComponent<Map>();
  if (_map) return;
  engine::log::Error("[Game] " + map->file() + ": the root of a map template needs a Map component");
  // A copy without a Map would stay in the scene with nothing to track it, as DestroyLevel finds
  // the level through _map. It is removed here, and the empty _map keeps Playing refused.
  scene()->DestroyImmediate(copy);
}

void Game::HideAllMenus() {
  HideMenu(menuHome.Get());
  HideMenu(menuGame.Get());
  HideMenu(menuLose.Get());
  HideMenu(menuWin.Get());
  HideMenu(menuShop.Get());
}

void Game::SlowMotion(float value) {
  if (engine::Engine* e = engine()) {
    e->time().SetTimeScale(value);
    // Scaling the step with the pace keeps the number of physics steps per real second constant:
    // at 0.5 the step is 0.01 s, and half a game second per real second still makes 50 steps.
    e->time().SetFixedDeltaTime(value * 0.02f);
  }
}

bool Game::IsPlayerSample(const char* sample) const {
  // Each link may be absent, and then the answer is false, so the player counts as outside the
  // sample.
  GameUtils::OVManager* root = OVMANAGER.Get();
  GameUtils::ABTestingManager* ab = root ? root->abTestingManager() : nullptr;
  return ab && ab->IsPlayerSample(sample);
}

bool Game::ABTutorial() const { return IsPlayerSample("Tutorial"); }

bool Game::ABOneLine() const { return IsPlayerSample("OneLine"); }

void Game::Register(engine::ComponentRegistry& registry) {
  registry.Register<Game>("Game")
      .Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Field("menuShop", &Game::menuShop);
}

}  // namespace Orvane
