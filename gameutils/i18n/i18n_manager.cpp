/*
 * Connects the stored language, the string tables and the labels on screen. The language itself is
 * not kept here: each lookup reads it from the OVDataManager and passes it to the
 * I18nResourcesManager, so a change in the store takes effect at the next lookup. NextLanguages is
 * the path that also refreshes registered labels and then raises onChange. Without a store the
 * language counts as "EN"; without tables, lookups return their keys.
 */
#include "gameutils/i18n/i18n_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/i18n/i18n_element.h"
#include "gameutils/i18n/i18n_resources_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void I18nManager::Awake() {
  BaseManager::Awake();
  InitLanguage();
}

OVDataManager* I18nManager::Store() const {
  OVManager* root = ovManager();
  return root ? root->dataManager() : nullptr;
}

// The search result is kept in the field, and the search is repeated while that field is empty, so
// a lookup made before the tables exist does no lasting harm.
I18nResourcesManager* I18nManager::Tables() {
  if (!i18NResourcesManager) i18NResourcesManager = gameObject().GetComponentInChildren<I18nResourcesManager>(true);
  return i18NResourcesManager.Get();
}

std::string I18nManager::StoredLanguage() const {
  OVDataManager* store = Store();
  return store ? store->GetLanguage() : DEFAULT_LANGUAGE;
}

void I18nManager::InitLanguage() {
  OVDataManager* store = Store();
  if (!store) {
    engine::log::Error("[I18n] no OVDataManager below the services' root; the language is not stored");
    return;
  }
  // A stored language wins over the device's, which keeps the player's choice across launches.
  // Without a source function the name is empty, and "EN" is stored.
  if (store->HasLanguage()) return;
  store->SetLanguage(LanguageCodeForDevice(_deviceLanguage ? _deviceLanguage() : std::string()));
}

std::string I18nManager::GetString(std::string_view key) {
  I18nResourcesManager* tables = Tables();
  if (!tables) return std::string(key);
  std::string text = tables->GetString(key, StoredLanguage());
  return text.empty() ? std::string(key) : text;
}

// Differs from GetString, which looks up the stored code as it is: with "FR" stored and no FR
// table this answers "EN", while texts show their keys.
std::string I18nManager::GetLanguage() {
  std::string stored = StoredLanguage();
  I18nResourcesManager* tables = Tables();
  return tables && tables->HasLanguage(stored) ? stored : DEFAULT_LANGUAGE;
}

std::shared_ptr<engine::Sprite> I18nManager::GetCurrentStrite() {
  I18nResourcesManager* tables = Tables();
  return tables ? tables->GetSprite(GetLanguage()) : nullptr;
}

void I18nManager::SetLanguage(const std::string& lang) {
  if (OVDataManager* store = Store()) store->SetLanguage(lang);
}

int I18nManager::LanguageCount() {
  I18nResourcesManager* tables = Tables();
  return tables ? static_cast<int>(tables->languages().size()) : 0;
}

void I18nManager::NextLanguages() {
  I18nResourcesManager* tables = Tables();
  if (!tables || tables->languages().empty()) {
    engine::log::Error("[I18n] no language table is loaded; the language stays as it is");
    return;
  }
  const std::vector<std::string>& codes = tables->languages();
  // With codes DE, EN, FR and FR current, the index is 2, next is 3, and 3 % 3 wraps round to DE.
  const auto current = std::find(codes.begin(), codes.end(), GetLanguage());
  // From a language outside the list (-1) the next one is the first.
  const std::size_t next = current == codes.end() ? 0 : static_cast<std::size_t>(current - codes.begin()) + 1;
  // Stored before the refresh, because UpdateText reads the language back from the store through
  // GetString.
  SetLanguage(codes[next % codes.size()]);
  // A label may destroy or add labels while refreshing; work on a copy of the list.
  const std::vector<engine::Ref<I18nElement>> elements = _elements;
  // The copy holds references, not labels, so one destroyed by an earlier refresh tests empty here
  // and is skipped.
  for (const engine::Ref<I18nElement>& element : elements)
    if (element) element->UpdateText();
  onChange.Raise();
}

void I18nManager::AddElement(I18nElement* i18n) {
  // Dropping the references of destroyed labels at each registration keeps the list from growing;
  // the search below then keeps a label from being listed twice.
  std::erase_if(_elements, [](const engine::Ref<I18nElement>& e) { return !e; });
  if (i18n && std::find(_elements.begin(), _elements.end(), i18n) == _elements.end()) _elements.emplace_back(i18n);
}

void I18nManager::DelElement(I18nElement* i18n) {
  std::erase_if(_elements, [i18n](const engine::Ref<I18nElement>& e) { return !e || e == i18n; });
}

void I18nManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<I18nManager>("I18nManager").Field("i18NResourcesManager", &I18nManager::i18NResourcesManager);
}

}  // namespace Orvane::GameUtils
