/*
 * Fills one registry with the game's component types by passing it to each area's registration
 * function in turn. It keeps no state, and a new area has to be added here before its components
 * can load from data.
 */
#include "game/game_registration.h"

#include "game/core/core_registration.h"
#include "game/economy/economy_registration.h"
#include "game/player/player_registration.h"
#include "game/skills/skills_registration.h"
#include "game/track/track_registration.h"
#include "game/ui/hud_registration.h"
#include "game/ui/ui_registration.h"

namespace Orvane {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterGameCoreComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterTrackComponents(registry);
  RegisterSkillsComponents(registry);
  RegisterGameUiComponents(registry);
  RegisterHudComponents(registry);
  RegisterEconomyComponents(registry);
}

}  // namespace Orvane
