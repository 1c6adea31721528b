#pragma once
// MenuGame: the overlay of a run, with the back button, the skill bar (buttonsList, whose
// children the tutorial addresses by index: 0 jump, 1 roll, 2 spin, 3 boost), the quick-time
// minigame panel and the tutorial's darkening overlay (switched by the tutorial and the skill
// buttons, never by this screen).
// buttonsList (the object holding the skill buttons) comes from AMenuGame.
//
// Back asks for an interstitial; when control comes back the diamonds the run paid into the
// balance are taken back and the game returns Home. ActiveQTE (the end of the final ramp)
// hides the skill bar and the back button at once (Display shows them again) and opens the
// minigame panel one second of game time later, so slow motion and a paused clock stretch the
// wait.

#include "engine/ui/button.h"
#include "game/core/game_screens.h"
#include "game/ui/publisher_calls.h"

namespace Orvane {

class MenuGame : public AMenuGame {
 public:
  /// Seconds of game time between the end of the final ramp and the minigame panel.
  static constexpr float QTE_DELAY = 1.0f;

  engine::Ref<engine::Button> bBack;
  /// The minigame panel's object; inactive until the ending.
  engine::Ref<engine::GameObject> QTE;
  /// The tutorial's darkening overlay.
  engine::Ref<engine::GameObject> darkScreenTutorial;

  /// Base step; wires the back button.
  void Awake() override;
  /// Shows the screen, then the skill bar and the back button.
  void Display() override;
  /// Hides the skill bar and the back button now and opens the minigame panel QTE_DELAY later.
  void ActiveQTE() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void AbandonRun();
  void ShowBackButton(bool shown);

  AdRequestGuard _backAd;
};

}  // namespace Orvane
