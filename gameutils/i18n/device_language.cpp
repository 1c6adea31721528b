/*
 * Turns the device language into one of the two-letter codes that string tables are named by.
 * SystemDeviceLanguage derives an English language name from the process's locale environment, and
 * LanguageCodeForDevice looks such a name up in a fixed table. Neither calls the other:
 * I18nManager gets the name from its source function, SystemDeviceLanguage by default, and passes
 * it to the lookup. No state is kept between calls.
 */
#include "gameutils/i18n/device_language.h"

#include <array>
#include <utility>

#include "engine/device/system_language.h"

namespace Orvane::GameUtils {

namespace {

// Device languages that share a table with another language are listed under that one
// (Basque and Catalan read Spanish, Belarusian and Ukrainian read Russian).
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kCodes{{
    {"Afrikaans", "AF"},      {"Arabic", "AR"},        {"Bulgarian", "BG"},
    {"Czech", "CS"},          {"Danish", "DA"},        {"German", "DE"},
    {"Greek", "EL"},          {"English", "EN"},       {"Spanish", "ES"},
    {"Basque", "ES"},         {"Catalan", "ES"},       {"Estonian", "ET"},
    {"Finnish", "FI"},        {"Faroese", "FO"},       {"French", "FR"},
    {"Hungarian", "HU"},      {"Indonesian", "IN"},    {"Icelandic", "IS"},
    {"Italian", "IT"},        {"Hebrew", "IW"},        {"Japanese", "JA"},
    {"Korean", "KO"},         {"Lithuanian", "LT"},    {"Latvian", "LV"},
    {"Dutch", "NL"},          {"Norwegian", "NO"},     {"Polish", "PL"},
    {"Portuguese", "PT"},     {"Romanian", "RO"},      {"Russian", "RU"},
    {"Belarusian", "RU"},     {"Ukrainian", "RU"},     {"SerboCroatian", "SH"},
    {"Slovak", "SK"},         {"Slovenian", "SL"},     {"Swedish", "SV"},
    {"Thai", "TH"},           {"Turkish", "TR"},       {"Vietnamese", "VI"},
    {"Chinese", "ZH"},        {"ChineseSimplified", "ZH"}, {"ChineseTraditional", "ZH"},
}};

}  // namespace

std::string LanguageCodeForDevice(std::string_view languageName) {
  // The comparison is exact and case-sensitive: "Catalan" gives "ES", while "catalan" or an empty
  // name matches no row and falls through to "EN".
  for (const auto& [name, code] : kCodes)
    if (name == languageName) return std::string(code);
  return "EN";
}

std::string SystemDeviceLanguage() {
  return std::string(engine::LanguageName(engine::LanguageFromEnvironment(engine::ProcessEnvironment())));
}

}  // namespace Orvane::GameUtils
