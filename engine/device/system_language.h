#pragma once
// The user's language, from the locale environment the way gettext picks a message language:
// the message locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; when it is
// C or POSIX (or nothing is set) the language is English and LANGUAGE is ignored; otherwise
// the first usable entry of LANGUAGE (a colon-separated list) wins over the locale.
//
// The result is an ISO 639 code in lower case ("fr" from "fr_FR.UTF-8@euro"), except Chinese,
// which keeps its script because the two are translated apart: "zh-Hans" (mainland,
// Singapore) or "zh-Hant" (Taiwan, Hong Kong, Macao). LanguageName maps a code to the
// English language name the localisation tables use.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Looks up an environment variable; empty optional when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
/// The process environment (getenv).
Environment ProcessEnvironment();

/// The user's language code (see above); "en" when unknown. A malformed value gives one log
/// line and counts as unknown.
std::string LanguageFromEnvironment(const Environment& environment);
/// The language code in one locale name ("pt_BR.UTF-8" → "pt"), or empty when it has none.
std::string LanguageOfLocale(std::string_view locale);
/// English name of a language code ("fr" → "French", "zh-Hant" → "ChineseTraditional");
/// "Unknown" for a code outside the table.
std::string_view LanguageName(std::string_view code);

}  // namespace engine
