#pragma once
// World-space collision shapes: the few value types the narrow phase works on. A sphere is a
// capsule whose two segment ends coincide, so every round shape shares one code path.
// Units are world units; rotations are unit quaternions.

#include "engine/math/quat.h"

namespace engine {

/// Axis-aligned bounding box in world units.
struct Aabb {
  Vec3 min, max;

  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  Aabb Union(const Aabb& o) const { return {Min(min, o.min), Max(max, o.max)}; }
  Aabb Expanded(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
  Vec3 Center() const { return (min + max) * 0.5f; }
};

/// Position and rotation of a rigid frame.
struct Pose {
  Vec3 position;
  Quat rotation;

  Vec3 ToWorld(Vec3 local) const { return rotation * local + position; }
  Vec3 ToLocal(Vec3 world) const { return rotation.Inverse() * (world - position); }
};

/// Pose a fraction `t` (0..1) of the way from `a` to `b`.
Pose Interpolate(const Pose& a, const Pose& b, float t);

/// Oriented box: centre, three orthonormal axes and the half size along each.
struct Box {
  Vec3 center;
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half;
};

/// Segment from `a` to `b` swept by a sphere of `radius` (a sphere when a == b).
struct Capsule {
  Vec3 a, b;
  float radius = 0;
};

enum class ShapeKind { Box, Capsule };

/// One collider's geometry; only the member named by `kind` is meaningful.
struct Shape {
  ShapeKind kind = ShapeKind::Box;
  Box box;
  Capsule capsule;

  static Shape MakeBox(const Box& b) { return {ShapeKind::Box, b, {}}; }
  static Shape MakeCapsule(const Capsule& c) { return {ShapeKind::Capsule, {}, c}; }
};

/// Tight world bounds of a shape.
Aabb BoundsOf(const Shape& shape);
/// Half of the shape's thinnest dimension: how far it may move per sample without skipping
/// over anything.
float ThinnestHalfExtent(const Shape& shape);
/// `local` (expressed in the frame of `pose`) in world space.
Shape ToWorld(const Shape& local, const Pose& pose);
/// `world` expressed in the frame of `pose`.
Shape ToLocal(const Shape& world, const Pose& pose);
/// `shape` moved by `delta` world units.
Shape Translated(const Shape& shape, Vec3 delta);

}  // namespace engine
