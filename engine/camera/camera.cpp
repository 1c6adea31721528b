/*
 * Builds view and projection matrices from the transform, lens settings and aspect, and maps world
 * points to the screen with them. The matrices are computed on each call, so a moved transform
 * takes effect at once.
 */
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/resources/field_registry.h"

namespace engine {

void Camera::Register(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Field("nearClip", &Camera::nearClip_)
      .Field("farClip", &Camera::farClip_)
      .Field("backgroundColor", &Camera::backgroundColor_);
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearClip, float farClip) {
  nearClip_ = std::max(nearClip, 1e-4f);
  // Far is measured from the near value just clamped: near 5 with far 2 gives far 5.001.
  farClip_ = std::max(farClip, nearClip_ + 1e-3f);
}

void Camera::SetAspect(float widthOverHeight) { aspect_ = std::max(widthOverHeight, 1e-4f); }

Mat4 Camera::ViewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::ProjectionMatrix() const {
  return Mat4::Perspective(std::clamp(fieldOfView_, 1.0f, 179.0f), aspect_, nearClip_, farClip_);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 ndc = (ProjectionMatrix() * ViewMatrix()).MultiplyPoint(world);
  // Depth is taken along the forward axis because projected z is not linear in distance. The x and
  // y below go from -1..1 to 0..1, so 0 lands at 0.5.
  float depth = Dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * width, v.y * height, v.z};
}

}  // namespace engine
