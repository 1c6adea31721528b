/*
 * Turns an effect template into a placed copy: it picks the parent, instantiates, then sets the
 * pose. Callers must expect null.
 */
#include "game/player/fx_effect.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "game/core/game.h"
#include "game/core/map.h"

namespace Orvane {

engine::GameObject* FxEffect::Spawn(const std::shared_ptr<engine::Prefab>& effect, engine::Vec3 position,
                                    engine::Quat rotation) {
  engine::Engine* e = engine();
  if (!effect || !e) return nullptr;
  Map* level = GAME ? GAME->map() : nullptr;
  engine::GameObject* copy = effect->Instantiate(*e, level ? &level->transform() : nullptr);
  // The world pose is set once the copy has its parent, so the level's own position does not shift
  // it and the template's own position and rotation are replaced.
  if (copy) copy->transform().SetPositionAndRotation(position, rotation);
  return copy;
}

void FxEffect::Register(engine::ComponentRegistry& registry) {
  registry.Register<FxEffect>("FxEffect")
      .Field("explosionWater", &FxEffect::explosionWater)
      .Field("roundHitYellow", &FxEffect::roundHitYellow)
      .Field("sparkleAreaYellow", &FxEffect::sparkleAreaYellow)
      .Field("NovaPink", &FxEffect::NovaPink)
      .Field("hitFX", &FxEffect::hitFX)
      .Field("tornadoFX", &FxEffect::tornadoFX);
}

}  // namespace Orvane
