/*
 * Loads the string tables once and answers lookups by language code. Each product table is parsed,
 * completed from its optional base table and stored, with its code added to a parallel list.
 * Lookups go through EnsureLoaded, so they work even before Awake has run; flags bypass the tables
 * and are loaded by path on request.
 */
#include "gameutils/i18n/i18n_resources_manager.h"

#include <algorithm>

#include "engine/resources/field_registry.h"

namespace Orvane::GameUtils {

void I18nResourcesManager::Awake() {
  AResourcesManager::Awake();
  EnsureLoaded();
}

void I18nResourcesManager::EnsureLoaded() {
  // Without an engine the flag stays false, so a later call tries again. Once it is set, the
  // tables are not read a second time, even if none was found.
  if (_loaded || !engine()) return;
  _loaded = true;
  LoadTables();
}

void I18nResourcesManager::LoadTables() {
  // Listed once for all languages; the binary search in AddBaseEntries needs this list to be
  // sorted.
  const std::vector<std::string> basePaths = engine()->resources().ListPaths(BASE_FOLDER, typeid(engine::TextAsset));
  for (const auto& [code, file] : LoadDictionary<engine::TextAsset>(TABLES_FOLDER)) {
    std::optional<StringTable> strings = ParseStringTable(file->text, std::string(TABLES_FOLDER) + "/" + code);
    if (!strings) continue;
    Language language{code, std::move(*strings)};
    AddBaseEntries(language, basePaths);
    // Both lists grow together, so a code and its table share the same index, and a table that
    // failed to parse appears in neither.
    _codes.push_back(code);
    _i18ns.push_back(std::move(language));
  }
}

// The base table is optional: only a file that is there is loaded, so its absence is silent.
void I18nResourcesManager::AddBaseEntries(Language& language, const std::vector<std::string>& basePaths) {
  const std::string path = std::string(BASE_FOLDER) + "/" + language.code;
  if (!std::binary_search(basePaths.begin(), basePaths.end(), path)) return;
  auto file = Load<engine::TextAsset>(path);
  if (!file) return;
  if (std::optional<StringTable> base = ParseStringTable(file->text, path)) FillMissingEntries(language.strings, *base);
}

const StringTable* I18nResourcesManager::GetStrings(std::string_view lang) {
  EnsureLoaded();
  for (const Language& language : _i18ns)
    if (language.code == lang) return &language.strings;
  return nullptr;
}

// An entry whose text is empty is returned as empty, not as the key; I18nManager::GetString
// handles that case.
std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang) {
  if (const StringTable* strings = GetStrings(lang))
    if (auto it = strings->find(key); it != strings->end()) return it->second;
  return std::string(key);
}

std::shared_ptr<engine::Sprite> I18nResourcesManager::GetSprite(std::string_view lang) {
  return Load<engine::Sprite>(std::string(FLAGS_FOLDER) + std::string(lang));
}

const std::vector<std::string>& I18nResourcesManager::languages() {
  EnsureLoaded();
  return _codes;
}

void I18nResourcesManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<I18nResourcesManager>("I18nResourcesManager");
}

}  // namespace Orvane::GameUtils
