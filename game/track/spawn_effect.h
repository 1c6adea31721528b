#pragma once
// Spawning an effect template that travels with an object (the player): a copy placed at a
// world position with no rotation, as a child of that object.

#include <memory>

#include "engine/math/vec.h"
#include "engine/resources/prefab.h"
#include "engine/scene/game_object.h"

namespace engine {
class Engine;
}

namespace Orvane {

/// A copy of `effect` under `parent` at world `position`, world rotation identity. Null when
/// `effect` is empty or does not instantiate. Valid for the duration of a call.
engine::GameObject* SpawnEffectOn(engine::Engine& engine, const std::shared_ptr<engine::Prefab>& effect,
                                  engine::Transform& parent, engine::Vec3 position);

}  // namespace Orvane
