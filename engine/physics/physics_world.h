#pragma once
// PhysicsWorld: the colliders and bodies of one engine, stepped once per fixed step.
//
// A step, in order:
//   1. membership: when the hierarchy changed, each collider is re-assigned to the nearest
//      enabled Rigidbody on its object or an ancestor (or made static);
//   2. statics: colliders whose transform or shape changed are re-read; they live in a
//      bounding volume hierarchy built once and refitted when one moves;
//   3. bodies: poses are read from the transforms (a dynamic body starts where its transform
//      is: setting it teleports; a kinematic one sweeps from where the last step left it),
//      gravity, forces and impulses go into the velocity;
//   4. broad phase: each body's swept bounds query the static tree; bodies pair up by sort
//      and sweep, so cost follows nearby pairs, not the square of all colliders;
//   5. motion: each body advances in samples short enough that it never skips a shape (at
//      most half its thinnest half-extent per sample), so nothing tunnels through a thin
//      obstacle or trigger; dynamic bodies are pushed out of solids and lose the velocity
//      into the contact (no bounce);
//   6. poses and velocities are written back to the transforms and bodies;
//   7. touches of this step are compared with the last step's: enter and exit events are
//      queued, then delivered (see ContactEvents).
//
// Pairs are only tested when at least one side belongs to a body. Solid contacts need a
// dynamic body on one side; triggers fire against solids and other triggers.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/internal/collide.h"
#include "engine/physics/internal/contact_events.h"
#include "engine/physics/internal/static_tree.h"
#include "engine/physics/internal/world_records.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Rigidbody;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Acceleration of gravity in units/s²; (0, -9.81, 0) by default.
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 unitsPerSecondSquared) { gravity_ = unitsPerSecondSquared; }

  /// Advances by `seconds` of game time (the engine's fixed step) and delivers the contact
  /// events. `hierarchyVersion` is Scene::structureVersion(): a change re-checks membership.
  void Step(float seconds, std::uint64_t hierarchyVersion);
  /// Drops every contact event from now on (engine shutdown).
  void StopEvents() { events_.Stop(); }

  /// Registration, called by the components themselves from OnEnable and OnDisable. The world
  /// keeps a pointer until the matching Remove; removing one that touches something delivers
  /// the exits (at once, or after the handler running now).
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  /// A registered collider's size, centre or direction changed (`proxy` is its slot).
  void ShapeChanged(int proxy);

  int colliderCount() const { return static_cast<int>(proxies_.size() - freeProxies_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  /// Shape pair tests run by the last step (what the broad phase let through).
  int narrowPhaseTests() const { return narrowPhaseTests_; }

 private:
  // The world's records (internal/world_records.h).
  using Proxy = physics_internal::Proxy;
  using Body = physics_internal::Body;
  using Hit = physics_internal::Hit;
  using Touch = physics_internal::Touch;
  using StaticWatch = physics_internal::StaticWatch;
  struct Mover;

  void RefreshMembership();
  int FindBodyFor(const Collider& collider) const;
  void SetMembership(int proxy, int body);
  void WatchStatics();
  void RefreshStatics();
  void ReadStatic(Proxy& p);
  void RebuildStaticTree();
  void BeginBodies(float dt);
  void BeginDynamic(Body& b, const Pose& now, float dt);
  void BeginKinematic(Body& b, const Pose& now, float dt);
  void ReadCompound(Body& b, const Pose& now);
  Aabb CompoundBounds(const Body& b, const Pose& pose) const;
  void FindBodyPairs();
  void FindStaticCandidates(Body& b);
  void MoveDynamic(Body& b, float dt);
  void SweepKinematic(Body& b);
  void PlaceShapes(const Body& b, const Pose& pose, std::vector<Shape>& out) const;
  void PlaceOwnShapes(const Body& b, const Pose& pose);
  void InteractWithNeighbours(Mover& m, float t);
  Pose PoseAt(const Body& b, float t) const;
  void Interact(Mover& m, int own, int other, const Shape& otherShape, const Aabb& otherBounds, Body* otherBody);
  void Resolve(Mover& m, const Contact& c, Body* otherBody);
  void RecordHit(int proxyA, int proxyB, bool trigger, const Contact& c, Vec3 relativeVelocity);
  void FinishBodies();
  void UpdateTouches();
  void QueueEvents(const Touch& t, bool enter);
  void EndTouchesOf(const Collider& collider);
  Touch MakeTouch(const Hit& h) const;

  Vec3 gravity_{0, -9.81f, 0};
  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  std::uint32_t nextSerial_ = 0;
  std::vector<Body> bodies_;
  std::unordered_map<const GameObject*, int> bodyOfObject_;
  std::uint64_t seenHierarchy_ = ~std::uint64_t{0};
  bool membershipDirty_ = true;

  StaticTree tree_;
  int deadTreeEntries_ = 0;
  std::uint64_t staticsVersion_ = 0;  // grows whenever a static is added, removed or moved
  std::vector<int> looseStatics_;  // static proxies not in the tree yet
  // Statics with the change count of their transform as last read, rebuilt when
  // registrations, memberships or shapes change.
  std::vector<StaticWatch> staticWatch_;
  bool staticWatchDirty_ = true;

  // Per-step scratch, kept to avoid allocations.
  std::vector<int> candidates_;
  std::vector<Shape> ownShapes_, otherShapes_;
  std::vector<Aabb> ownBounds_;
  std::vector<int> order_;
  std::vector<Hit> hits_;
  std::vector<Touch> touching_, merged_;
  int narrowPhaseTests_ = 0;
  float dt_ = 0;

  ContactEvents events_;
};

}  // namespace engine
