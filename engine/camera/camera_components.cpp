/*
 * Hands one registry to each camera type in turn; each type's own Register describes what it adds.
 */
#include "engine/camera/camera_components.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
  Camera::Register(registry);
  VirtualCamera::Register(registry);
  CameraBrain::Register(registry);
}

}  // namespace engine
