#pragma once
// Internal to the physics module: the records PhysicsWorld keeps per collider (Proxy), per
// body (Body), per touching pair of this step (Hit) and since an earlier one (Touch), and per
// static whose transform it watches (StaticWatch). Not for use outside engine/physics.

#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/physics/shapes.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace physics_internal {

// A registered collider. Static ones keep their world shape; compound members keep their
// shape in the body's frame for the current step.
struct Proxy {
  // What the shape was last read from, first: the per-step change check reads only these.
  const Transform* transform = nullptr;
  Mat4 seenWorld;      // static: world matrix
  std::uint32_t seenChanges = 0;  // static: the transform's world change count
  Vec3 seenScale;      // on the body's own object: scale
  bool seen = false;   // false: read the shape again
  int body = -1;
  int treeSlot = -1;  // static: slot in the tree, or -1 while waiting for the next build
  Collider* collider = nullptr;  // null: free slot
  std::uint32_t serial = 0;
  Shape shape;
  Aabb bounds;
};

// A body and the colliders it carries (its own and those of descendants without a body).
struct Body {
  Rigidbody* rigidbody = nullptr;
  std::vector<int> proxies;
  Pose previous;      // where the last step left it
  Pose start, end;    // this step's sweep (kinematic)
  Pose current;       // live pose while moving (dynamic)
  Vec3 velocity;      // live velocity (dynamic), mean velocity (kinematic)
  Aabb swept;
  int substeps = 1;
  bool dynamic = true;
  bool hasTrigger = false;  // one of its colliders is a trigger (as of this step)
  std::vector<int> partners;  // bodies whose pairs with this one this body's pass tests
  // Statics near the body, from a query with room to spare, reused until the body's
  // sweep leaves that room or a static changes.
  Aabb nearbyRoom;
  std::vector<int> nearbyStatics;
  std::uint64_t nearbyVersion = ~std::uint64_t{0};
};

// A pair touching during this step; `a` has the smaller serial, `normal` points towards it.
struct Hit {
  std::uint32_t lo, hi;
  bool trigger;
  int proxyA, proxyB;
  Vec3 point, normal, relativeVelocity;
};

// A pair touching since an earlier step.
struct Touch {
  std::uint32_t lo, hi;
  bool trigger;
  Collider* a;  // valid while touching: removal ends the touch
  Collider* b;
  Ref<Rigidbody> bodyA, bodyB;
  Vec3 point, normal, relativeVelocity;
};

// A static with the change count of its transform as last read. The world keeps them in a
// compact list, so that a step over an unchanged map reads one counter per static.
struct StaticWatch {
  const Transform* transform;
  std::uint32_t seenChanges;
  int proxy;
};

}  // namespace physics_internal
}  // namespace engine
