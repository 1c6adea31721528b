/*
 * Moves boxes and capsules between frames and measures their extents. ToWorld, ToLocal and
 * Translated all go through Mapped, which takes one function for points and another for
 * directions, so a translation shifts centres but leaves box axes alone. Half sizes and radii pass
 * through unchanged because a pose carries no scale.
 */
#include "engine/physics/shapes.h"

namespace engine {

Pose Interpolate(const Pose& a, const Pose& b, float t) {
  // Returning b itself makes a finished sweep end exactly on its target, free of blend rounding.
  if (t >= 1) return b;
  Quat r = a.rotation == b.rotation ? a.rotation : Slerp(a.rotation, b.rotation, t);
  return {Lerp(a.position, b.position, t), r};
}

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Aabb BoundsOfBox(const Box& b) {
  // Each axis adds its absolute share: half sizes (2, 1, 1) turned 90 degrees about z reach (1, 2,
  // 1).
  Vec3 reach = Abs(b.axes[0]) * b.half.x + Abs(b.axes[1]) * b.half.y + Abs(b.axes[2]) * b.half.z;
  return {b.center - reach, b.center + reach};
}

Aabb BoundsOfCapsule(const Capsule& c) {
  Vec3 r{c.radius, c.radius, c.radius};
  return {Min(c.a, c.b) - r, Max(c.a, c.b) + r};
}

// Rotation as a 3×3 matrix: one conversion per pose, then nine multiplies per vector.
struct Rotation {
  Vec3 c0, c1, c2;
  explicit Rotation(Quat q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    c0 = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    c1 = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    c2 = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
  }
  Vec3 Apply(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
  // The columns of a unit quaternion's matrix are orthonormal, so its transpose, applied here as
  // three dot products, is its inverse.
  Vec3 ApplyInverse(Vec3 v) const { return {Dot(c0, v), Dot(c1, v), Dot(c2, v)}; }
};

template <class MapPoint, class MapDirection>
Shape Mapped(const Shape& s, MapPoint point, MapDirection direction) {
  Shape out = s;
  if (s.kind == ShapeKind::Box) {
    out.box.center = point(s.box.center);
    for (int i = 0; i < 3; ++i) out.box.axes[i] = direction(s.box.axes[i]);
  } else {
    out.capsule.a = point(s.capsule.a);
    out.capsule.b = point(s.capsule.b);
  }
  return out;
}

}  // namespace

Aabb BoundsOf(const Shape& shape) {
  return shape.kind == ShapeKind::Box ? BoundsOfBox(shape.box) : BoundsOfCapsule(shape.capsule);
}

float ThinnestHalfExtent(const Shape& shape) {
  // The segment only adds length, so the radius is the thinnest half-extent however short the
  // capsule is.
  if (shape.kind == ShapeKind::Capsule) return shape.capsule.radius;
  const Vec3& h = shape.box.half;
  return std::min(h.x, std::min(h.y, h.z));
}

Shape ToWorld(const Shape& local, const Pose& pose) {
  if (pose.rotation == Quat::Identity()) return Translated(local, pose.position);
  Rotation r(pose.rotation);
  return Mapped(local, [&](Vec3 p) { return r.Apply(p) + pose.position; }, [&](Vec3 d) { return r.Apply(d); });
}

Shape ToLocal(const Shape& world, const Pose& pose) {
  if (pose.rotation == Quat::Identity()) return Translated(world, -pose.position);
  Rotation r(pose.rotation);
  // Undoes ToWorld in reverse order: the position comes off before the rotation is undone, and
  // directions skip the position.
  return Mapped(world, [&](Vec3 p) { return r.ApplyInverse(p - pose.position); }, [&](Vec3 d) { return r.ApplyInverse(d); });
}

Shape Translated(const Shape& shape, Vec3 delta) {
  return Mapped(shape, [&](Vec3 p) { return p + delta; }, [](Vec3 d) { return d; });
}

}  // namespace engine
