#pragma once
// Registers the sound and haptics components for data.

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

/// Adds SoundManager, SoundResourcesManager and VibrationManager to `registry`.
void RegisterSoundComponents(engine::ComponentRegistry& registry);

}  // namespace Orvane::GameUtils
