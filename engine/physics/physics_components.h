#pragma once
// The physics module's public face in one include: bodies, colliders, the Collision passed to
// handlers, and the registration of every physics component type for prefab loading.

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

class ComponentRegistry;

/// Registers Rigidbody, BoxCollider, SphereCollider and CapsuleCollider.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
