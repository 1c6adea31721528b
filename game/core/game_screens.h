#pragma once
// What the state machine and the riding ask of two particular screens, beyond the Display and
// Hide of every AMenu: the in-game screen's skill bar object and the opening of the quick-time
// minigame, and the win screen's x3 sign. The screens themselves (MenuGame, MenuWin) derive
// from these and live with the other menus; Game and Player only see these hooks, so the
// riding does not depend on how the screens are built.

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/ui/amenu.h"

namespace Orvane {

/// The in-game screen as the game state machine and the final jump see it.
class AMenuGame : public AMenu {
 public:
  /// The scene object of the skill buttons; activated on entering Playing. May be empty.
  engine::Ref<engine::GameObject> buttonsList;

  /// Hides the skill buttons now and opens the quick-time minigame 1 s of game time later.
  virtual void ActiveQTE() = 0;

 protected:
  AMenuGame() = default;
};

/// The win screen as the final landing sees it.
class AMenuWin : public AMenu {
 public:
  /// The x3 sign, shown after a passed minigame and hidden otherwise. May be empty.
  engine::Ref<engine::GameObject> multiplier;

 protected:
  AMenuWin() = default;
};

}  // namespace Orvane
