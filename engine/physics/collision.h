#pragma once
// What a contact handler learns about the other side of a solid contact. Valid for the
// duration of the call only: keep Refs, not these references.

#include "engine/math/vec.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider& collider;      ///< the other collider
  GameObject& gameObject;  ///< the other collider's object
  Rigidbody* rigidbody;    ///< the other collider's body, or nullptr when it is static
  Vec3 point;              ///< a point of the contact, world units (approximate for box pairs)
  Vec3 normal;             ///< unit vector from the other collider towards this one
  Vec3 relativeVelocity;   ///< this side's velocity minus the other's at first touch, units/s
};

}  // namespace engine
