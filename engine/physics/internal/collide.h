#pragma once
// Narrow phase: how far two shapes overlap and in which direction to push them apart.
// Three routines cover every pair: segment against segment (spheres and capsules), segment
// against box (the box's signed distance is convex along a segment, so a golden-section
// search finds the deepest point), and box against box by separating axes.

#include "engine/physics/shapes.h"

namespace engine {

/// How two shapes meet. `normal` is a unit vector pointing from the second shape towards the
/// first (the way to move the first out). `depth` is the overlap in world units: positive when
/// they interpenetrate, zero when they touch, negative for a gap (for box pairs a lower bound
/// of the gap). `point` lies on the second shape's surface, approximately for box pairs.
struct Contact {
  Vec3 normal{0, 1, 0};
  float depth = 0;
  Vec3 point;
};

/// Contact between `a` and `b`.
Contact Collide(const Shape& a, const Shape& b);
/// True when the shapes overlap or touch.
inline bool Overlap(const Shape& a, const Shape& b) { return Collide(a, b).depth >= 0; }

}  // namespace engine
