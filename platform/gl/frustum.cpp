#include "platform/gl/frustum.h"

namespace platform {

Frustum::Frustum(const engine::Mat4& vp) {
  // Each plane is row 4 plus or minus row 1, 2 or 3 of the matrix (Gribb and Hartmann).
  auto row = [&](int r) { return std::array<float, 4>{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
  auto w = row(3);
  int i = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      auto a = row(axis);
      engine::Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
      float d = w[3] + sign * a[3];
      float length = n.Length();
      if (length > 0) {
        n = n / length;
        d /= length;
      }
      planes_[static_cast<size_t>(i++)] = {n, d};
    }
}

bool Frustum::Intersects(engine::Vec3 centre, float radius) const {
  for (const Plane& p : planes_)
    if (Dot(p.normal, centre) + p.offset < -radius) return false;
  return true;
}

}  // namespace platform
