/*
 * Brings up the services root once: a live root is returned as it is, otherwise the prefab is
 * loaded and instantiated.
 */
#include "gameutils/root/services_start.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/prefab.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

OVManager* StartServices(engine::Engine& engine) {
  if (OVManager* running = OVManager::instance.Get()) return running;
  const auto prefab = engine.resources().Load<engine::Prefab>(SERVICES_PREFAB);
  if (!prefab || !prefab->Instantiate(engine)) {
    engine::log::Error(std::string("[GameUtils] the services' prefab ") + SERVICES_PREFAB +
                       " did not load; the game runs without the publisher services");
    return nullptr;
  }
  // Null here too when instantiation left no live root registered.
  return OVManager::instance.Get();
}

}  // namespace Orvane::GameUtils
