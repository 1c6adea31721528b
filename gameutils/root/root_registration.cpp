#include "gameutils/root/root_registration.h"

#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/attribution/attribution_registration.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/settings/settings_registration.h"
#include "game/core/shared_bases_registration.h"

namespace Orvane::GameUtils {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  RegisterSharedBaseComponents(registry);
  OVManager::Register(registry);
  OVDataManager::Register(registry);
  ABTestingManager::Register(registry);
  RegisterAttributionComponents(registry);
  RegisterSettingsComponents(registry);
  AdsManager::Register(registry);
}

void RegisterServicesAssetLoaders(engine::Resources& resources) { OVConfig::RegisterLoader(resources); }

}  // namespace Orvane::GameUtils
