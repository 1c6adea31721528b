/*
 * Builds the camera matrices and the general inverse, next to the inline TRS and products in the
 * header. View takes world space to camera space and Perspective takes that to clip space, so a
 * point is transformed by projection * view * world. Inverse assumes no special last row, so it
 * can undo a projection as well as a transform.
 */
#include "engine/math/mat4.h"

namespace engine {

Mat4 Mat4::View(Vec3 eye, Quat rotation) {
  // Our cameras look along their local +Z with +X to the right of the screen; OpenGL's view
  // space looks down -Z, so only Z flips.
  Quat inv = rotation.Inverse();
  Mat4 r = TRS({}, inv, {1, 1, 1});
  Mat4 t = TRS(-eye, Quat::Identity(), {1, 1, 1});
  Mat4 flip = TRS({}, Quat::Identity(), {1, 1, -1});
  // Applied right to left: move the eye to the origin, undo the camera's rotation, then flip Z.
  // With the eye at (0, 0, -10) and no rotation, the world origin becomes (0, 0, 10) and then (0,
  // 0, -10), which is ahead in view space.
  return flip * r * t;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  // Cotangent of half the field of view: 90 degrees gives 1, and a narrower view gives more
  // magnification.
  float t = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 r;
  r.m[0][0] = t / aspect; r.m[1][1] = t;
  // The -1 copies -z into w, so the later divide shrinks distant points. With n = 1 and f = 3 the
  // depth terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  r.m[2][2] = (f + n) / (n - f); r.m[2][3] = -1;
  r.m[3][2] = 2 * f * n / (n - f); r.m[3][3] = 0;
  return r;
}

Mat4 Mat4::Inverse() const {
  const float* a = Data();
  float inv[16];
  // Each entry is a signed 3×3 cofactor, already transposed, so dividing by the determinant gives
  // the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A singular matrix, such as a scale with a zero axis, yields the identity instead of a division
  // by zero.
  if (det == 0) return r;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return r;
}

}  // namespace engine
