/*
 * Checks how locale variables become a language code, and how codes become language names. Most
 * tests pass a map through EnvironmentOf in place of the process environment, so the machine's own
 * locale cannot affect them. LogCapture separates values that quietly mean the default from
 * malformed ones, which must be reported.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

// The returned function owns the map and can outlive the argument. std::less<> allows a lookup by
// string_view without building a std::string first.
Environment EnvironmentOf(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

struct LanguageCase {
  std::map<std::string, std::string, std::less<>> environment;
  std::string expected;
};

TEST(SystemLanguage, FollowsTheLocaleVariablesInGettextOrder) {
  // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset.
  // LANGUAGE goes first when a real locale is set: it is a colon-separated list whose empty
  // entries are skipped, so "::sv" gives "sv". For Chinese the region picks the script, but a
  // script that is named wins, so zh_CN@Hant gives zh-Hant.
  const LanguageCase cases[] = {
      {{}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "de_DE@euro"}}, "de"},
      {{{"LANG", "de-AT"}}, "de"},
      {{{"LANG", "FR_fr"}}, "fr"},
      {{{"LANG", "fil_PH.UTF-8"}}, "fil"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "it_IT"}}, "it"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}, "fr"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:en"}}, "pt"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "::sv"}}, "sv"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, "en"},
      // gettext ignores LANGUAGE under the C locale, and so do we.
      {{{"LANG", "C"}, {"LANGUAGE", "fr"}}, "en"},
      {{{"LANGUAGE", "fr"}}, "en"},
      {{{"LANG", "zh_CN.UTF-8"}}, "zh-Hans"},
      {{{"LANG", "zh_SG"}}, "zh-Hans"},
      {{{"LANG", "zh_TW.Big5"}}, "zh-Hant"},
      {{{"LANG", "zh_HK.UTF-8"}}, "zh-Hant"},
      {{{"LANG", "zh_CN@Hant"}}, "zh-Hant"},
      {{{"LANG", "zh-Hant-TW"}}, "zh-Hant"},
  };
  LogCapture capture;
  for (const LanguageCase& c : cases) {
    std::string described;
    // Names the row in the failure message, since several rows expect the same language.
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(LanguageFromEnvironment(EnvironmentOf(c.environment)), c.expected) << described;
  }
  // Unset, empty, "C" and "POSIX" values are normal, so they must not be logged.
  EXPECT_EQ(capture.Problems(), 0) << capture.Joined();
}

TEST(SystemLanguage, MalformedValuesAreReportedOnceAndFallBack) {
  struct Case {
    std::map<std::string, std::string, std::less<>> environment;
    std::string expected;
    std::string logged;
  };
  // In the last row both LANGUAGE entries are bad, yet the variable is reported once as a whole
  // and LANG still supplies "it". The other rows have nothing left to fall back on and end at
  // "en".
  const Case cases[] = {
      {{{"LANG", "12_34.UTF-8"}}, "en", "12_34.UTF-8"},
      {{{"LANG", "x"}}, "en", "'x'"},
      {{{"LC_ALL", "english please"}}, "en", "english please"},
      {{{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "!!:1"}}, "it", "LANGUAGE='!!:1'"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_EQ(LanguageFromEnvironment(EnvironmentOf(c.environment)), c.expected) << c.logged;
    EXPECT_EQ(capture.Problems(), 1) << capture.Joined();
    EXPECT_TRUE(capture.Contains(c.logged)) << capture.Joined();
  }
}

TEST(SystemLanguage, CommonLocalesMapToNamedLanguages) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"fr_FR.UTF-8", "French"},    {"en_GB", "English"},        {"pt_BR", "Portuguese"},
      {"nb_NO.UTF-8", "Norwegian"}, {"he_IL", "Hebrew"},         {"ja_JP.eucJP", "Japanese"},
      {"zh_CN", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"}, {"sr_RS@latin", "SerboCroatian"},
      {"tr_TR", "Turkish"},         {"ko_KR", "Korean"},         {"uk_UA", "Ukrainian"},
  };
  // Runs both steps together, from locale to code and from code to name, so a code that the name
  // table lacks would show up as "Unknown".
  for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageName(LanguageOfLocale(locale)), name) << locale;
  EXPECT_EQ(LanguageName("xx"), "Unknown");
  EXPECT_EQ(LanguageName(""), "Unknown");
}

TEST(SystemLanguage, ProcessEnvironmentReadsTheRealEnvironment) {
  // The final 1 overwrites a value that may already be set.
  ASSERT_EQ(setenv("SR_DEVICE_TEST_VARIABLE", "value", 1), 0);
  Environment environment = ProcessEnvironment();
  EXPECT_EQ(environment("SR_DEVICE_TEST_VARIABLE"), "value");
  unsetenv("SR_DEVICE_TEST_VARIABLE");
  // The same function object now sees the variable gone, so it reads the environment at each call
  // and keeps no snapshot.
  EXPECT_EQ(environment("SR_DEVICE_TEST_VARIABLE"), std::nullopt);
}

}  // namespace
}  // namespace engine
