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

// Inline: every transform's world matrix is built and multiplied through these.

inline Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Vec3 c0 = q.Rotate({s.x, 0, 0}), c1 = q.Rotate({0, s.y, 0}), c2 = q.Rotate({0, 0, s.z});
  Mat4 r;
  r.m[0][0] = c0.x; r.m[0][1] = c0.y; r.m[0][2] = c0.z; r.m[0][3] = 0;
  r.m[1][0] = c1.x; r.m[1][1] = c1.y; r.m[1][2] = c1.z; r.m[1][3] = 0;
  r.m[2][0] = c2.x; r.m[2][1] = c2.y; r.m[2][2] = c2.z; r.m[2][3] = 0;
  r.m[3][0] = t.x;  r.m[3][1] = t.y;  r.m[3][2] = t.z;  r.m[3][3] = 1;
  return r;
}

inline Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
  float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
  float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
  float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
  if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
  return {x, y, z};
}

inline Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

/// a × b for two affine transforms (last row 0, 0, 0, 1, as every TRS is): 36 products
/// instead of 64.
inline Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 3; ++row)
      r.m[c][row] = a.m[0][row] * b.m[c][0] + a.m[1][row] * b.m[c][1] + a.m[2][row] * b.m[c][2] + (c == 3 ? a.m[3][row] : 0.0f);
  return r;  // the last row stays (0, 0, 0, 1) from the identity
}

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[k][row] * b.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}


}  // namespace engine
