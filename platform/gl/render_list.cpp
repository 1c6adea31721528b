/*
 * Builds the camera's combined matrix from sanitised inputs and empties the per-frame lists.
 */
#include "platform/gl/render_list.h"

#include <algorithm>

namespace platform {

engine::Mat4 ViewProjection(const CameraPose& camera, int width, int height) {
  float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  float nearClip = std::max(camera.nearClip, 0.001f);
  // Keeps the far plane beyond the near one: near 5 and far 3 give a far plane of 10.
  float farClip = std::max(camera.farClip, nearClip * 2);
  return engine::Mat4::Perspective(fov, aspect, nearClip, farClip) *
         engine::Mat4::View(camera.position, camera.rotation);
}

// Camera, lighting and time stay as they were; the collector overwrites them.
void RenderList::Clear() {
  opaque.clear();
  transparent.clear();
  particles.clear();
  ui.clear();
  culled = 0;
}

}  // namespace platform
