#pragma once
// StringTable: the texts of one language, key -> translated text, read from a resource file
// that holds one JSON object whose members are strings.
//
// Reading is forgiving, because a table is data that a translator edits by hand: a file that
// is not a JSON object gives one error line and no table; members whose value is not a string
// give one warning line for the whole file and are left out, the other members are kept.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::GameUtils {

using StringTable = std::map<std::string, std::string, std::less<>>;

/// The table held by `text`; `source` names the file in log lines. None (one error line)
/// when `text` is not a JSON object.
std::optional<StringTable> ParseStringTable(std::string_view text, std::string_view source);

/// Adds to `table` every entry of `base` whose key `table` lacks; entries of `table` win.
void FillMissingEntries(StringTable& table, const StringTable& base);

}  // namespace Orvane::GameUtils
