#pragma once
// Frustum: the six planes of a camera's view volume, taken from its view-projection matrix,
// for culling objects by their bounding spheres before they are drawn.

#include <array>

#include "engine/math/mat4.h"

namespace platform {

class Frustum {
 public:
  /// Planes of `viewProjection` (clip space depth in [-1, 1], as Mat4::Perspective makes it).
  explicit Frustum(const engine::Mat4& viewProjection);

  /// False only when the sphere lies wholly outside one plane (so it is surely invisible).
  bool Intersects(engine::Vec3 centre, float radius) const;

 private:
  struct Plane {
    engine::Vec3 normal;  // points into the volume, unit length
    float offset;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace platform
