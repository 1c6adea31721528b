#pragma once
// Animator controllers as assets: Resources loads "Animators/Rider" from Animators/Rider.json.

namespace engine {

class Resources;

/// Adds the AnimatorController loader to `resources`.
void RegisterAnimationLoaders(Resources& resources);

}  // namespace engine
