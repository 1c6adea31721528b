/*
 * Turns a local centre and radius into a world-space capsule whose two ends coincide.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/resources/field_registry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}

Shape SphereCollider::ShapeFor(const Transform& t) const {
  Vec3 s = t.lossyScale();
  // Absolute values keep a mirrored scale from giving a negative radius: scale (-3, 1, 2) with
  // radius 0.5 gives 1.5.
  float scale = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
  Vec3 c = t.TransformPoint(center_);
  return Shape::MakeCapsule({c, c, std::fabs(radius_) * scale});
}

void SphereCollider::Register(ComponentRegistry& registry) {
  registry.Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &SphereCollider::isTrigger_)
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
