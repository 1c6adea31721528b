/*
 * Turns locale variables into a language code, and a code into an English name.
 * LanguageFromEnvironment picks the message locale, then lets LANGUAGE override it; both go
 * through LanguageOfLocale, which validates a single locale name and hands Chinese to
 * ChineseVariant to choose a script. An empty string from the parsing helpers means "no language
 * here", and the caller moves on to its next source. Variables are read through the Environment
 * function passed in, so callers can supply their own lookup.
 */
#include "engine/device/system_language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::string_view kEnglish = "en";

// English names as the localisation tables spell them; several codes can share a name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 52> kLanguageNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"}, {"zh-Hans", "ChineseSimplified"},
    {"zh-Hant", "ChineseTraditional"}, {"cs", "Czech"}, {"da", "Danish"}, {"nl", "Dutch"},
    {"en", "English"}, {"et", "Estonian"}, {"fo", "Faroese"}, {"fi", "Finnish"},
    {"fr", "French"}, {"de", "German"}, {"el", "Greek"}, {"he", "Hebrew"}, {"iw", "Hebrew"},
    {"hi", "Hindi"}, {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"},
    {"in", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"lv", "Latvian"}, {"lt", "Lithuanian"}, {"no", "Norwegian"}, {"nb", "Norwegian"},
    {"nn", "Norwegian"}, {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"}, {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"}, {"sv", "Swedish"}, {"th", "Thai"}, {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"ms", "Malay"}, {"fil", "Filipino"},
    {"tl", "Filipino"},
}};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Drops the codeset and modifier before comparing, so "C.UTF-8" counts as plain C.
bool IsPlainLocale(std::string_view locale) {
  std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  return base == "C" || base == "POSIX";
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), ToLower);
  return out;
}

// Matches a script in any letter case; an empty optional means the tag is something else, and the
// caller goes on looking.
std::optional<std::string> ChineseOfScript(std::string_view tag) {
  std::string script = Lowered(tag);
  if (script == "hant") return "zh-Hant";
  if (script == "hans") return "zh-Hans";
  return std::nullopt;
}

// Traditional characters are used in Taiwan, Hong Kong and Macao. A script, as a BCP 47
// subtag ("zh-Hant-TW") or a modifier ("zh_CN@Hant"), overrides the region.
std::string ChineseVariant(std::string_view subtags, std::string_view modifier) {
  if (std::optional<std::string> variant = ChineseOfScript(modifier)) return *variant;
  bool traditional = false;
  while (!subtags.empty()) {
    std::size_t end = subtags.find_first_of("_-");
    std::string_view tag = subtags.substr(0, end);
    if (std::optional<std::string> variant = ChineseOfScript(tag)) return *variant;
    std::string place = Lowered(tag);
    // The region is only remembered, not returned at once, because a later script still wins:
    // "TW-Hans" sets this flag and then returns "zh-Hans".
    traditional = traditional || place == "tw" || place == "hk" || place == "mo";
    subtags = end == std::string_view::npos ? std::string_view{} : subtags.substr(end + 1);
  }
  return traditional ? "zh-Hant" : "zh-Hans";
}

// Treats a variable set to nothing as unset, so an empty LC_ALL does not hide LC_MESSAGES or LANG.
std::optional<std::string> NonEmpty(const Environment& environment, std::string_view name) {
  std::optional<std::string> value = environment(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Skips entries that name no language, including empty ones: ":C:pt_BR:en" passes over the empty
// entry and "C", then returns "pt".
std::string FirstLanguageOfList(std::string_view list) {
  while (!list.empty()) {
    std::size_t colon = list.find(':');
    std::string code = LanguageOfLocale(list.substr(0, colon));
    if (!code.empty()) return code;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

Environment ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a view does not promise, hence the copy. The result
    // is copied too, as the environment's storage can change later.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], with "-" accepted for "_" (BCP 47 style).
  std::size_t at = locale.find('@');
  std::string_view modifier = at == std::string_view::npos ? std::string_view{} : locale.substr(at + 1);
  // npos is the largest value, so min picks whichever mark comes first, or the whole string when
  // there is none: "fr_FR.UTF-8@euro" leaves "fr_FR".
  std::string_view name = locale.substr(0, std::min(at, locale.find('.')));
  std::size_t separator = name.find_first_of("_-");
  std::string_view language = name.substr(0, separator);
  std::string_view region = separator == std::string_view::npos ? std::string_view{} : name.substr(separator + 1);
  bool letters = std::all_of(language.begin(), language.end(), IsAsciiLetter);
  // all_of is true for an empty range, so the length check is what rejects an empty language. It
  // also rejects "C" and "POSIX" as list entries.
  if (language.size() < 2 || language.size() > 3 || !letters) return {};
  std::string code = Lowered(language);
  // Only Chinese uses the region and modifier: "zh_TW.UTF-8" passes "TW" and becomes "zh-Hant",
  // while "pt_BR" is reduced to "pt".
  if (code == "zh") return ChineseVariant(region, modifier);
  return code;
}

std::string LanguageFromEnvironment(const Environment& environment) {
  std::optional<std::string> locale = NonEmpty(environment, "LC_ALL");
  if (!locale) locale = NonEmpty(environment, "LC_MESSAGES");
  if (!locale) locale = NonEmpty(environment, "LANG");
  // This test has to come before LANGUAGE is read, otherwise a list would override a plain C
  // locale.
  if (!locale || IsPlainLocale(*locale)) return std::string(kEnglish);
  if (std::optional<std::string> list = NonEmpty(environment, "LANGUAGE")) {
    std::string code = FirstLanguageOfList(*list);
    if (!code.empty()) return code;
    // An unusable list is not final: after the warning the locale chosen above is still tried.
    log::Warning("device: LANGUAGE='" + *list + "' names no language; using the locale's");
  }
  std::string code = LanguageOfLocale(*locale);
  if (!code.empty()) return code;
  log::Warning("device: the locale '" + *locale + "' names no language; using English");
  return std::string(kEnglish);
}

// Expects a code spelled as LanguageOfLocale returns it; "FR" or a bare "zh" is not found. The
// returned views refer to string literals, so they stay valid for the whole run.
std::string_view LanguageName(std::string_view code) {
  for (const auto& [known, name] : kLanguageNames)
    if (known == code) return name;
  return "Unknown";
}

}  // namespace engine
