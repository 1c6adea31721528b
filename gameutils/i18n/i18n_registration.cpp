/*
 * Passes the registry to the tables, the manager and the label in turn, so one call registers all
 * three components.
 */
#include "gameutils/i18n/i18n_registration.h"

#include "gameutils/i18n/i18n_element.h"
#include "gameutils/i18n/i18n_manager.h"
#include "gameutils/i18n/i18n_resources_manager.h"

namespace Orvane::GameUtils {

void RegisterI18nComponents(engine::ComponentRegistry& registry) {
  I18nResourcesManager::Register(registry);
  I18nManager::Register(registry);
  I18nElement::Register(registry);
}

}  // namespace Orvane::GameUtils
