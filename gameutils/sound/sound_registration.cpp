/*
 * Two of the components register themselves through their own Register, while the clip loader has
 * its type name given here, which must match the name used in data.
 */
#include "gameutils/sound/sound_registration.h"

#include "engine/resources/field_registry.h"
#include "gameutils/sound/sound_manager.h"
#include "gameutils/sound/sound_resources_manager.h"
#include "gameutils/sound/vibration_manager.h"

namespace Orvane::GameUtils {

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
  SoundManager::Register(registry);
  registry.Register<SoundResourcesManager>("SoundResourcesManager");
  VibrationManager::Register(registry);
}

}  // namespace Orvane::GameUtils
