/*
 * Hands the one registry to each settings component in turn, so what a type registers stays with
 * its own class and this list only names the types.
 */
#include "gameutils/settings/settings_registration.h"

#include "gameutils/settings/gdpr_manager.h"
#include "gameutils/settings/no_internet_manager.h"
#include "gameutils/settings/rate_manager.h"
#include "gameutils/settings/setting_manager.h"

namespace Orvane::GameUtils {

void RegisterSettingsComponents(engine::ComponentRegistry& registry) {
  SettingManager::Register(registry);
  GdprManager::Register(registry);
  NoInternetManager::Register(registry);
  RateManager::Register(registry);
}

}  // namespace Orvane::GameUtils
