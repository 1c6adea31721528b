#pragma once
// Unit quaternion rotations. Euler angles are in degrees and applied Z, then X, then Y
// (the usual convention of game engines with Y up), so Euler(0, 90, 0) turns +Z towards +X.

#include "engine/math/vec.h"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis` (need not be normalised).
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Rotation from Euler angles in degrees (Z, then X, then Y).
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  /// Rotation that looks along `forward` with `up` as the up hint.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  /// Shortest rotation taking direction `from` to direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);

  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Vec3 Rotate(Vec3 v) const;
  constexpr bool operator==(const Quat&) const = default;
};

// The small operations are inline: transforms, tweens and physics call them per object per frame.

inline Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

inline Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

inline Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

inline Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Vec3 operator*(Quat q, Vec3 v) { return q.Rotate(v); }
inline float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);
/// Spherical interpolation along the shorter arc.
Quat Slerp(Quat a, Quat b, float t);

}  // namespace engine
