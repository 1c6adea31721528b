#pragma once
// I18nResourcesManager: the string tables of every language, loaded once.
//
// Every text resource under "I18n" is one language, named by its code (the file name without
// extension: "I18n/FR.json" is "FR"). The optional base table "I18nBase/" + code fills the
// keys that the product's table lacks; a base table without a product table is never read.
// Tables keep the order the resource loader lists them in (by file name), which is the order
// the settings panel cycles through. A table that does not parse is left out with one line.
// Flags are the sprites "Sprites/I18n/" + code.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bases/a_resources_manager.h"
#include "engine/render/sprite.h"
#include "gameutils/i18n/string_table.h"

namespace engine {
class ComponentRegistry;
}

namespace Orvane::GameUtils {

class I18nResourcesManager : public AResourcesManager {
 public:
  static constexpr const char* TABLES_FOLDER = "I18n";
  static constexpr const char* BASE_FOLDER = "I18nBase";
  static constexpr const char* FLAGS_FOLDER = "Sprites/I18n/";

  /// Registry base step, then loads the tables.
  void Awake() override;

  /// The table of `lang`, or null when there is none. Valid while this component lives.
  const StringTable* GetStrings(std::string_view lang);
  /// The text of `key` in `lang`; `key` itself when there is no such table or entry.
  std::string GetString(std::string_view key, std::string_view lang);
  /// The flag of `lang` (shared with the resource cache); null, logged, when missing.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view lang);

  /// Codes of the loaded tables, in load order.
  const std::vector<std::string>& languages();
  bool HasLanguage(std::string_view lang) { return GetStrings(lang) != nullptr; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  struct Language {
    std::string code;
    StringTable strings;
  };
  /// Reads the tables on first need (creation, or a lookup made before it).
  void EnsureLoaded();
  void LoadTables();
  void AddBaseEntries(Language& language, const std::vector<std::string>& basePaths);

  bool _loaded = false;
  std::vector<Language> _i18ns;
  std::vector<std::string> _codes;
};

}  // namespace Orvane::GameUtils
