/*
 * Makes the body and the three collider types known to the registry passed in.
 */
#include "engine/physics/physics_components.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  Rigidbody::Register(registry);
  BoxCollider::Register(registry);
  SphereCollider::Register(registry);
  CapsuleCollider::Register(registry);
}

}  // namespace engine
