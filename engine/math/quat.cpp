/*
 * Converts between quaternions and Euler angles or directions, and measures and blends rotations.
 * The conversions rely on the product order of operator*, where the right-hand factor turns a
 * vector first. Angle and Slerp take their inputs to be unit length and do not normalise them.
 */
#include "engine/math/quat.h"

namespace engine {

Quat Quat::Euler(Vec3 d) {
  // An axis without a turn contributes the identity exactly; most rotations turn about one.
  Quat q = Identity();
  // Multiplying Y, X, Z left to right applies Z first; EulerAngles undoes this same order, so the
  // two must change together.
  if (d.y != 0) q = AngleAxis(d.y, Vec3::Up());
  if (d.x != 0) q = q * AngleAxis(d.x, Vec3::Right());
  if (d.z != 0) q = q * AngleAxis(d.z, Vec3::Forward());
  return q;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.LengthSquared() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  // Reached when up runs along f, as when looking straight up; the next line covers an f that lies
  // along Forward as well.
  if (r.LengthSquared() < 1e-12f) r = Cross(Vec3::Forward(), f);
  if (r.LengthSquared() < 1e-12f) r = Vec3::Right();
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // The branches solve for a large component first, which keeps the divisor s, four times that
  // component, away from zero. For the identity, trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Dot(a, b);
  if (d > 0.999999f) return Identity();
  // The cross product of opposite directions vanishes, so a half turn about any perpendicular is
  // used; Up replaces Right when a lies along X.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.LengthSquared() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return AngleAxis(180, axis);
  }
  Vec3 c = Cross(a, b);
  // c has the length of the angle's sine and d is its cosine, so (c, 1 + d) normalises to the
  // half-angle form. A zero input gives the identity.
  return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, which has to become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Y * X * Z.
  float sinX = 2 * (w * x - y * z);
  Vec3 e;
  if (std::fabs(sinX) >= 0.99999f) {
    // With X at 90 degrees either way, Y and Z turn about the same axis, so Y takes the whole turn
    // and Z is 0.
    e.x = std::copysign(90.0f, sinX);
    e.y = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRadToDeg;
    e.z = 0;
  } else {
    e.x = std::asin(sinX) * kRadToDeg;
    e.y = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRadToDeg;
    e.z = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRadToDeg;
  }
  return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence fabs; the cap keeps rounding from pushing acos out of
  // its domain.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // The sine below nears zero for close rotations, so these are blended linearly and renormalised.
  if (d > 0.9995f) {
    return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
