/*
 * Fills an engine's component registry with the game's component types and builds the game scene
 * from the prefab at Scenes/Game. Both functions work only on the engine passed in and keep no
 * state of their own. Register first, because scenes name their components through that registry.
 */
#include "app/game_scene.h"

#include "engine/core/log.h"
#include "engine/resources/prefab.h"
#include "game/core/core_registration.h"
#include "game/economy/economy_registration.h"
#include "game/player/player_registration.h"
#include "game/skills/skills_registration.h"
#include "game/track/track_registration.h"
#include "game/ui/hud_registration.h"
#include "game/ui/ui_registration.h"

namespace app {

void RegisterGameComponents(engine::Engine& engine) {
  engine::ComponentRegistry& registry = engine.components();
  Orvane::RegisterGameCoreComponents(registry);
  Orvane::RegisterPlayerComponents(registry);
  Orvane::RegisterTrackComponents(registry);
  Orvane::RegisterSkillsComponents(registry);
  Orvane::RegisterEconomyComponents(registry);
  Orvane::RegisterGameUiComponents(registry);
  Orvane::RegisterHudComponents(registry);
}

bool LoadGameScene(engine::Engine& engine) {
  const auto scene = engine.resources().Load<engine::Prefab>("Scenes/Game");
  // A missing scene is not treated as an error: it is logged as information and the caller can
  // carry on.
  if (!scene) {
    engine::log::Info("no game scene (Scenes/Game) in the resources; the run shows an empty world");
    return false;
  }
  scene->InstantiateAll(engine);
  return true;
}

}  // namespace app
