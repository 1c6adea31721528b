/*
 * Passes one registry to the static Register function of five component types in turn, so that
 * data can name them once this has run.
 */
#include "game/player/player_registration.h"

#include "game/player/cam.h"
#include "game/player/character.h"
#include "game/player/fx_effect.h"
#include "game/player/pan_controller.h"
#include "game/player/player.h"

namespace Orvane {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  PanController::Register(registry);
  Player::Register(registry);
  FxEffect::Register(registry);
  Character::Register(registry);
  Cam::Register(registry);
}

}  // namespace Orvane
