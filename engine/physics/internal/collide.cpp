/*
 * Computes the contact of two world-space shapes, choosing the routine by their kinds. A mixed
 * pair is always solved with the capsule first and turned round if the box was the first argument.
 * Nothing is kept between calls.
 */
#include "engine/physics/internal/collide.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-9f;

/// Parameters (s on the first, t on the second) of the closest points of two segments.
void ClosestSegmentParameters(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  s = t = 0;
  // A sphere is a segment of zero length. These early exits keep such segments away from the
  // divisions by a and e below.
  if (a <= kEpsilon && e <= kEpsilon) return;
  if (a <= kEpsilon) {
    t = Clamp01(f / e);
    return;
  }
  float c = Dot(d1, r);
  if (e <= kEpsilon) {
    s = Clamp01(-c / a);
    return;
  }
  float b = Dot(d1, d2), denom = a * e - b * b;
  // denom approaches zero for parallel segments, where many pairs are equally close; s = 0 picks
  // one and the steps below still fit t to it.
  s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0;
  // The best t for this s, on the endless line through the second segment. If it falls outside 0
  // to 1 it is clamped to that end, and s must be solved again for that end.
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = Clamp01(-c / a);
  } else if (t > 1) {
    t = 1;
    s = Clamp01((b - c) / a);
  }
}

Contact CapsuleCapsule(const Capsule& a, const Capsule& b) {
  float s = 0, t = 0;
  ClosestSegmentParameters(a.a, a.b, b.a, b.b, s, t);
  Vec3 pa = Lerp(a.a, a.b, s), pb = Lerp(b.a, b.b, t);
  Vec3 delta = pa - pb;
  float distance = delta.Length();
  Contact c;
  // When the centre lines meet there is no direction to take, so the default upward normal stays.
  if (distance > 1e-6f) c.normal = delta / distance;
  c.depth = a.radius + b.radius - distance;
  c.point = pb + c.normal * b.radius;
  return c;
}

/// Signed distance from a point to a box (negative inside) and its gradient.
struct BoxDistance {
  float distance;
  Vec3 normal;
};

BoxDistance DistanceToBox(const Box& box, Vec3 p) {
  Vec3 d = p - box.center;
  float local[3], excess[3];
  for (int i = 0; i < 3; ++i) {
    local[i] = Dot(d, box.axes[i]);
    excess[i] = std::fabs(local[i]) - box.half[i];
  }
  // Outside, only the axes on which the point lies beyond a face count. With half sizes 1, local
  // (3, 0.5, 0) gives distance 2 along the first axis.
  if (excess[0] > 0 || excess[1] > 0 || excess[2] > 0) {
    Vec3 out;
    for (int i = 0; i < 3; ++i)
      if (excess[i] > 0) out += box.axes[i] * (local[i] < 0 ? -excess[i] : excess[i]);
    float distance = out.Length();
    return {distance, distance > 0 ? out / distance : box.axes[1]};
  }
  // Inside, the excess nearest zero marks the closest face: with half sizes 1, local (0.2, -0.9,
  // 0) gives distance -0.1 and the negative second axis.
  int k = 0;
  for (int i = 1; i < 3; ++i)
    if (excess[i] > excess[k]) k = i;
  return {excess[k], local[k] < 0 ? -box.axes[k] : box.axes[k]};
}

/// The point of the segment deepest inside (or nearest to) the box.
Vec3 DeepestSegmentPoint(const Box& box, Vec3 a, Vec3 b) {
  if ((b - a).LengthSquared() <= kEpsilon) return a;
  auto at = [&](float t) { return DistanceToBox(box, Lerp(a, b, t)).distance; };
  constexpr float kGolden = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Each round keeps about 0.618 of the interval and reuses one probe, so it costs one new
  // distance. After 24 rounds about a hundred-thousandth of the segment is left.
  for (int i = 0; i < 24; ++i) {
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kGolden * (hi - lo), f1 = at(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kGolden * (hi - lo), f2 = at(x2);
    }
  }
  // The ends are checked too: the minimum often sits exactly on one of them.
  float t = f1 <= f2 ? x1 : x2, best = std::min(f1, f2);
  if (at(0) <= best) t = 0, best = at(0);
  if (at(1) < best) t = 1;
  return Lerp(a, b, t);
}

Contact CapsuleBox(const Capsule& a, const Box& b) {
  Vec3 p = DeepestSegmentPoint(b, a.a, a.b);
  BoxDistance d = DistanceToBox(b, p);
  // Stepping back along the normal by the signed distance puts the point on the box's surface.
  // Radius 0.5 at distance 0.3 gives depth 0.2.
  return {d.normal, a.radius - d.distance, p - d.normal * d.distance};
}

// Half the length of the box's shadow on `axis`, which must be a unit vector.
float ProjectedRadius(const Box& box, Vec3 axis) {
  return box.half.x * std::fabs(Dot(box.axes[0], axis)) + box.half.y * std::fabs(Dot(box.axes[1], axis)) +
         box.half.z * std::fabs(Dot(box.axes[2], axis));
}

Contact BoxBox(const Box& a, const Box& b) {
  Vec3 between = a.center - b.center;
  Contact best;
  best.depth = 3.4e38f;
  auto tryAxis = [&](Vec3 axis, bool edge) {
    float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::fabs(Dot(between, axis));
    // Edge axes win only clearly, so boxes resting face to face keep a face normal.
    float bias = edge && best.depth > 0 ? 0.05f * best.depth + 1e-4f : 0;
    if (overlap < best.depth - bias) {
      best.depth = overlap;
      best.normal = Dot(between, axis) < 0 ? -axis : axis;
    }
  };
  // Face axes go first because the edge bias is measured against the best depth so far: at 0.2 an
  // edge axis must get below 0.1899.
  for (const Vec3& axis : a.axes) tryAxis(axis, false);
  for (const Vec3& axis : b.axes) tryAxis(axis, false);
  for (const Vec3& ea : a.axes)
    for (const Vec3& eb : b.axes) {
      Vec3 axis = Cross(ea, eb);
      float length = axis.Length();
      // Near-parallel edges have a cross product too short to normalise.
      if (length > 1e-4f) tryAxis(axis / length, true);
    }
  // The middle of the overlap along the normal: with a projected radius of 1 and depth 0.2, it
  // lies 0.9 from a's centre.
  best.point = a.center - best.normal * (ProjectedRadius(a, best.normal) - 0.5f * best.depth);
  return best;
}

/// The same contact seen from the other shape; the point moves onto the capsule's surface.
Contact FlippedBoxCapsule(Contact c) {
  // The point must move before the normal is reversed, as the step relies on the old direction.
  c.point -= c.normal * c.depth;
  c.normal = -c.normal;
  return c;
}

}  // namespace

Contact Collide(const Shape& a, const Shape& b) {
  if (a.kind == ShapeKind::Capsule && b.kind == ShapeKind::Capsule) return CapsuleCapsule(a.capsule, b.capsule);
  if (a.kind == ShapeKind::Capsule) return CapsuleBox(a.capsule, b.box);
  if (b.kind == ShapeKind::Capsule) return FlippedBoxCapsule(CapsuleBox(b.capsule, a.box));
  return BoxBox(a.box, b.box);
}

}  // namespace engine
