/*
 * Turns a capsule's local radius, height and direction into a world-space segment with a radius.
 * The setters store values as given and mark the shape changed; negative or too small values are
 * dealt with in ShapeFor.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/resources/field_registry.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkShapeChanged();
}
void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  MarkShapeChanged();
}

Shape CapsuleCollider::ShapeFor(const Transform& t) const {
  int along = static_cast<int>(direction_);
  Vec3 s = t.lossyScale();
  float lengthScale = std::fabs(s[along]);
  // The remainder wraps to the two cross axes: for Y (1) they are Z (2) and X (0).
  float radiusScale = std::max(std::fabs(s[(along + 1) % 3]), std::fabs(s[(along + 2) % 3]));
  float radius = std::fabs(radius_) * radiusScale;
  // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 each way. A height
  // below the diameter gives 0, a sphere.
  float halfSegment = std::max(0.0f, std::fabs(height_) * lengthScale * 0.5f - radius);
  Vec3 axis;
  axis[along] = 1;
  Vec3 c = t.TransformPoint(center_);
  Vec3 reach = t.rotation() * axis * halfSegment;
  return Shape::MakeCapsule({c - reach, c + reach, radius});
}

void CapsuleCollider::Register(ComponentRegistry& registry) {
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &CapsuleCollider::isTrigger_)
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
