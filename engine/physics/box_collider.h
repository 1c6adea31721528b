#pragma once
// BoxCollider: an oriented box aligned with its object's axes.

#include "engine/physics/collider.h"

namespace engine {

class ComponentRegistry;

class BoxCollider : public Collider {
 public:
  /// Full size along the object's local axes, before the object's scale.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

  /// Registers "BoxCollider" (isTrigger, center, size).
  static void Register(ComponentRegistry& registry);

 protected:
  Shape ShapeFor(const Transform& t) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
