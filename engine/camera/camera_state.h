#pragma once
// CameraState: what a view is made of (pose and vertical field of view), as virtual cameras
// compute it and the brain blends it.

#include "engine/math/quat.h"

namespace engine {

struct CameraState {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // vertical, degrees
};

/// The view `t` of the way from `a` to `b`: positions and fields of view linear, rotation slerped.
inline CameraState Blend(const CameraState& a, const CameraState& b, float t) {
  return {Lerp(a.position, b.position, t), Slerp(a.rotation, b.rotation, t), Lerp(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine
