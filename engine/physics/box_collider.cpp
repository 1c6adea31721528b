/*
 * Builds the world-space box from the object's transform and the local centre and size; changing
 * the size through the setter marks the shape as changed.
 */
#include "engine/physics/box_collider.h"

#include "engine/resources/field_registry.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  MarkShapeChanged();
}

Shape BoxCollider::ShapeFor(const Transform& t) const {
  Quat r = t.rotation();
  Vec3 s = t.lossyScale();
  Box box;
  box.center = t.TransformPoint(center_);
  box.axes[0] = r * Vec3::Right();
  box.axes[1] = r * Vec3::Up();
  box.axes[2] = r * Vec3::Forward();
  // Absolute values keep the half extents non-negative under mirrored scales: size 2 at scale -3
  // gives 3.
  box.half = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f};
  return Shape::MakeBox(box);
}

void BoxCollider::Register(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &BoxCollider::isTrigger_)
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
}

}  // namespace engine
