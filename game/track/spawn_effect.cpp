/*
 * Instantiates an effect under a parent and then overwrites the copy's world pose, because a
 * freshly parented object would otherwise keep the placement its template gives it.
 */
#include "game/track/spawn_effect.h"

#include "engine/engine.h"

namespace Orvane {

engine::GameObject* SpawnEffectOn(engine::Engine& engine, const std::shared_ptr<engine::Prefab>& effect,
                                  engine::Transform& parent, engine::Vec3 position) {
  if (!effect) return nullptr;
  engine::GameObject* copy = effect->Instantiate(engine, &parent);
  if (copy) copy->transform().SetPositionAndRotation(position, engine::Quat::Identity());
  return copy;
}

}  // namespace Orvane
