/*
 * Passes one component registry to the Register function of seven UI types in turn; SkillHint's,
 * for example, enters its type under the name "SkillHint". Nothing is kept here afterwards.
 */
#include "game/ui/ui_registration.h"

#include "game/ui/first_bar_hint.h"
#include "game/ui/level_display.h"
#include "game/ui/menu_game.h"
#include "game/ui/menu_home.h"
#include "game/ui/menu_lose.h"
#include "game/ui/menu_win.h"
#include "game/ui/skill_hint.h"

namespace Orvane {

void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  MenuHome::Register(registry);
  MenuGame::Register(registry);
  MenuLose::Register(registry);
  MenuWin::Register(registry);
  LevelDisplay::Register(registry);
  SkillHint::Register(registry);
  FirstBarHint::Register(registry);
}

}  // namespace Orvane
