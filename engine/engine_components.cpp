/*
 * Hands one component registry to each engine module in turn, and the resource store to the
 * animation loaders, so the caller needs to know none of the modules.
 */
#include "engine/engine_components.h"

#include "engine/animation/animation_assets.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_components.h"
#include "engine/camera/camera_components.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "engine/video/video_player.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterAnimationComponents(registry);
  RegisterAudioComponents(registry);
  RegisterCameraComponents(registry);
  RegisterParticleComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  // The video player registers through a static member instead of a free function, but into the
  // same registry.
  VideoPlayer::Register(registry);
}

void RegisterEngineAssetLoaders(Resources& resources) { RegisterAnimationLoaders(resources); }

}  // namespace engine
