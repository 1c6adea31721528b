/*
 * Gathers the track's component types into one call, each class giving its own data name and
 * fields through its static Register. A new track component needs its call added here.
 * PickableBehaviour has no call of its own: PickableDiamond registers the inherited
 * rotationCycleDuration and getVFX along with its value.
 */
#include "game/track/track_registration.h"

#include "engine/resources/field_registry.h"
#include "game/track/bar_obstacle.h"
#include "game/track/enemy_jet_ski.h"
#include "game/track/finale_count.h"
#include "game/track/float_obstacle.h"
#include "game/track/minigame.h"
#include "game/track/pickable_diamond.h"
#include "game/track/rotative_light.h"
#include "game/track/shark_obstacle.h"
#include "game/track/shortcut.h"
#include "game/track/theme_palette.h"
#include "game/track/trigger_tutorial.h"

namespace Orvane {

void RegisterTrackComponents(engine::ComponentRegistry& registry) {
  BarObstacle::Register(registry);
  FloatObstacle::Register(registry);
  SharkObstacle::Register(registry);
  PickableDiamond::Register(registry);
  EnemyJetSki::Register(registry);
  Minigame::Register(registry);
  TriggerTutorial::Register(registry);
  RotativeLight::Register(registry);
  Shortcut::Register(registry);
  ThemePalette::Register(registry);
  FinaleCount::Register(registry);
}

}  // namespace Orvane
