#pragma once
// Column-major 4×4 matrix for transforms and projections (m[column][row], as OpenGL reads it).

#include "engine/math/quat.h"

namespace engine {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  /// Right-handed view looking along +Z of the camera's rotation (as Transform forward).
  static Mat4 View(Vec3 eye, Quat rotation);
  /// Perspective projection; `fovYDegrees` vertical field of view, depth mapped to [-1, 1].
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);

  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  const float* Data() const { return &m[0][0]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace engine
