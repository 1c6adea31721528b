#pragma once
// Registers the audio component types (AudioSource, AudioListener) for prefab loading.

namespace engine {

class ComponentRegistry;

/// Adds every audio component type to `registry` (not retained).
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
