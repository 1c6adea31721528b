#pragma once
// FxEffect: the holder of the effect templates the riding, the track and the skills spawn,
// reached as PLAYER->fxEffect. Each field is a prefab by resource path, set in data; an empty
// one spawns nothing.

#include <memory>

#include "bases/ov_behaviour.h"
#include "engine/math/quat.h"
#include "engine/resources/prefab.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane {

class FxEffect : public OVBehaviour {
 public:
  std::shared_ptr<engine::Prefab> explosionWater;     // water landing, rider falling in water
  std::shared_ptr<engine::Prefab> roundHitYellow;     // failed final landing
  std::shared_ptr<engine::Prefab> sparkleAreaYellow;  // minigame success
  std::shared_ptr<engine::Prefab> NovaPink;           // passing through rings
  std::shared_ptr<engine::Prefab> hitFX;              // bar and floating obstacle crashes
  std::shared_ptr<engine::Prefab> tornadoFX;          // tornado skill

  /// A copy of `effect` at world `position` with world `rotation`, as a child of the current
  /// level (GAME->map()) so that it vanishes with it; a root when there is no level. Null when
  /// `effect` is empty or does not instantiate. Valid for the duration of a call.
  engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& effect, engine::Vec3 position,
                            engine::Quat rotation = engine::Quat::Identity());

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace Orvane
