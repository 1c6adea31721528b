#pragma once
// Game: the scene singleton that drives the game from run to run (registered as GAME).
//
// It holds the state (None, Home, Playing, Lose, Win), shows the screen of each state, rebuilds
// the level on every entry into Home, reports the start and end of each run to the publisher
// services (through OVMANAGER only), plays the win and lose cues, takes a lost run's diamonds
// back from the balance and advances the level counter on a win. Writing `state` performs the
// change: the same value again is ignored; otherwise the value is stored, onStateChange fires
// with it, then the entry actions run.
// Win() and Lose() act only while Playing, so whichever of the final landing and a crash comes
// first decides the run.
//
// The level instance is a direct child of the Game object; the PanController sits on the same
// object and the Player below it. A missing or broken map template is reported with one error
// line: the home screen stays up with no level (map() empty) and nothing rides; Playing is
// refused (one line) until a level is built, so no run starts without one.
//
// A run that goes on far longer than its track can take (RunWatchdog: game time, lessons
// aside) is ended as a loss with one error line, so the player is never left stuck.

#include "bases/ov_behaviour.h"
#include "engine/resources/enum_names.h"
#include "engine/scene/ref.h"
#include "game/core/game_screens.h"
#include "game/core/run_watchdog.h"
#include "game/core/state_event.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class Map;

class Game : public OVBehaviour {
 public:
  enum class States : int { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

  using StateEvent = Orvane::StateEvent<States>;

  /// The current state.
  States state() const { return _state; }
  /// Changes the state (see the header comment); the same state again does nothing.
  void SetState(States value);
  /// The state-change event; fired synchronously inside SetState, before the entry actions.
  StateEvent& onStateChange() { return _onStateChange; }

  /// The level instance of the current run; null before the first Home and when the map
  /// template could not be built. Valid for the duration of a call; keep a Ref to hold it.
  Map* map() const { return _map.Get(); }

  /// Playing -> Win; ignored in any other state.
  void Win();
  /// Playing -> Lose; ignored in any other state.
  void Lose();
  /// Replaces the level instance, resets steering and puts the player at the spawn point.
  void Reset();
  /// Hides the five screens, in order home, game, lose, win, shop.
  void HideAllMenus();
  /// Sets the game's pace (the time scale while nothing holds time, engine/time/time.h) to
  /// `value` and the physics step to value x 0.02 s.
  void SlowMotion(float value);
  /// Whether the player is in the "Tutorial" AB sample (false without the services).
  bool ABTutorial() const;
  /// Whether the player is in the "OneLine" AB sample (false without the services).
  bool ABOneLine() const;

  // The screens, set in data.
  engine::Ref<AMenu> menuHome;
  engine::Ref<AMenuGame> menuGame;
  engine::Ref<AMenu> menuLose;
  engine::Ref<AMenuWin> menuWin;
  engine::Ref<AMenu> menuShop;

  /// Base creation step, then registration as GAME.
  void Awake() override;
  /// Enters Home.
  void Start() override;
  /// Watches the run for one that cannot end.
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void EnterHome();
  void EnterPlaying();
  void EnterLose();
  void EnterWin();
  void TakeBackRunGems();
  void DestroyLevel();
  void BuildLevel();
  bool IsPlayerSample(const char* sample) const;
  bool IsRideHeldForALesson() const;
  void EndAStuckRun();

  States _state = States::None;
  RunWatchdog _watchdog;
  StateEvent _onStateChange;
  engine::Ref<Map> _map;
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Game::States> {
  using S = Orvane::Game::States;
  static constexpr std::array values{std::pair{"None", S::None}, std::pair{"Home", S::Home},
                                     std::pair{"Playing", S::Playing}, std::pair{"Lose", S::Lose},
                                     std::pair{"Win", S::Win}};
};
