#pragma once
// Collider: the base of every collision shape component. A collider belongs to the nearest
// enabled Rigidbody on its object or an ancestor (together they form the body's compound);
// without one it is static. The world re-checks membership whenever the hierarchy changes,
// so re-parenting a collider moves it into or out of a compound.
//
// A collider is part of the physics world while it is enabled and its object active; when it
// stops being so while touching something, both sides get an exit event.

#include "engine/physics/shapes.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  /// Triggers report overlaps (OnTriggerEnter/Exit) and never push anything.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  /// Centre of the shape in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 local);
  /// The body whose compound holds this collider (as of the last physics step or of when it
  /// was enabled), or nullptr when static.
  Rigidbody* attachedRigidbody() const { return attachedBody_.Get(); }
  /// World bounds computed from the transform now.
  Aabb bounds() const { return BoundsOf(WorldShape()); }
  /// The shape in world space computed from the transform now.
  Shape WorldShape() const { return ShapeFor(transform()); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The shape in world space for the object's transform `t` (centre, size and scale applied).
  virtual Shape ShapeFor(const Transform& t) const = 0;
  /// Call whenever a shape parameter changes, so that the world reads the shape again.
  void MarkShapeChanged();

  bool isTrigger_ = false;
  Vec3 center_;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  int proxy_ = -1;
  Ref<Rigidbody> attachedBody_;
};

}  // namespace engine
