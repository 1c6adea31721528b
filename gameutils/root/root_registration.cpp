#include "gameutils/root/root_registration.h"

#include "bases/shared_bases_registration.h"
#include "gameutils/abtesting/ab_testing_manager.h"
#include "gameutils/ads/cross_promo_registration.h"
#include "gameutils/analytics/analytics_registration.h"
#include "gameutils/ads/ads_manager.h"
#include "gameutils/attribution/attribution_registration.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_registration.h"
#include "gameutils/sound/sound_registration.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "gameutils/settings/settings_registration.h"
#include "sdk/core/sdk_settings.h"

namespace Orvane::GameUtils {

// Each family registers its components in its own block, so that families added side by
// side never touch the same lines.
void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  RegisterSharedBaseComponents(registry);

  // Root, data store, AB testing.
  OVManager::Register(registry);
  OVDataManager::Register(registry);
  ABTestingManager::Register(registry);

  // Attribution and social.
  RegisterAttributionComponents(registry);

  // Analytics and requests.
  RegisterAnalyticsComponents(registry);

  // Ads and cross-promotion.
  RegisterCrossPromoComponents(registry);
  AdsManager::Register(registry);

  // Localisation.
  RegisterI18nComponents(registry);

  // Sound and haptics.
  RegisterSoundComponents(registry);

  // Settings, consent, connectivity and rating.
  RegisterSettingsComponents(registry);
}

void RegisterServicesAssetLoaders(engine::Resources& resources) {
  OVConfig::RegisterLoader(resources);
  sdk::SdkSettings::RegisterLoader(resources);
}

}  // namespace Orvane::GameUtils
