/*
 * Parses one language's JSON object into a sorted key-to-text map and merges a second map into it.
 * I18nResourcesManager parses the product table first and then fills its gaps from the base table.
 */
#include "gameutils/i18n/string_table.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace Orvane::GameUtils {

std::optional<StringTable> ParseStringTable(std::string_view text, std::string_view source) {
  // With exceptions off, malformed text yields a discarded value, which the next check rejects
  // together with arrays and plain values.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    engine::log::Error("[I18n] " + std::string(source) + ": not a JSON object of strings; the table is not loaded");
    return std::nullopt;
  }
  StringTable table;
  int skipped = 0;
  std::string firstSkipped;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else if (skipped++ == 0) {
      firstSkipped = key;
    }
  }
  if (skipped > 0)
    engine::log::Warning("[I18n] " + std::string(source) + ": " + std::to_string(skipped) +
                         " member(s) are not strings and are left out (first: \"" + firstSkipped + "\")");
  return table;
}

// try_emplace leaves an existing key alone, even when its text is empty, so an empty product
// translation is not replaced by the base text.
void FillMissingEntries(StringTable& table, const StringTable& base) {
  for (const auto& [key, text] : base) table.try_emplace(key, text);
}

}  // namespace Orvane::GameUtils
