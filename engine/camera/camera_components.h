#pragma once
// Registration of the camera module's component types (Camera, VirtualCamera, CameraBrain).

namespace engine {

class ComponentRegistry;

/// Adds the camera component types to `registry`.
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
