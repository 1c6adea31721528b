#pragma once
// SphereCollider: a ball; a non-uniform scale uses its largest axis.

#include "engine/physics/collider.h"

namespace engine {

class ComponentRegistry;

class SphereCollider : public Collider {
 public:
  /// Radius in local units, before the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  /// Registers "SphereCollider" (isTrigger, center, radius).
  static void Register(ComponentRegistry& registry);

 protected:
  Shape ShapeFor(const Transform& t) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
