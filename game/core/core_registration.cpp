#include "game/core/core_registration.h"

#include "game/core/data_manager.h"
#include "game/core/shared_bases_registration.h"

namespace Orvane {

void RegisterGameCoreComponents(engine::ComponentRegistry& registry) {
  RegisterSharedBaseComponents(registry);
  DataManager::Register(registry);
}

}  // namespace Orvane
