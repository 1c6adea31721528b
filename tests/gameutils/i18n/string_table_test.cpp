/*
 * Checks that parsing a string table yields a table or nothing, with one log line per faulty
 * document, and that filling from a base table adds only absent keys.
 */
#include "gameutils/i18n/string_table.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Orvane::GameUtils {
namespace {

TEST(StringTable, ReadsAnObjectOfStrings) {
  engine::LogCapture log;
  auto table = ParseStringTable(R"({"Play": "Jouer", "Retry": "", "Level": "Niveau"})", "I18n/FR");
  ASSERT_TRUE(table);
  EXPECT_EQ(*table, (StringTable{{"Level", "Niveau"}, {"Play", "Jouer"}, {"Retry", ""}}));
  EXPECT_EQ(log.Problems(), 0);
}

// The name passed in must appear in the line, so a reader can tell which table failed.
TEST(StringTable, DocumentsThatAreNotObjectsGiveNoTableAndOneLine) {
  for (const char* text : {"", "{\"Play\": \"Jouer\"", "[\"Play\"]", "\"Play\"", "{\"a\": 1,}"}) {
    engine::LogCapture log;
    EXPECT_FALSE(ParseStringTable(text, "I18n/FR")) << text;
    EXPECT_EQ(log.Problems(), 1) << text;
    EXPECT_EQ(log.Count("I18n/FR"), 1) << text;
  }
}

// Count, Nested and Off are dropped and reported together as "3 member(s)"; Play survives.
TEST(StringTable, MembersThatAreNotStringsAreLeftOutWithOneLine) {
  engine::LogCapture log;
  auto table = ParseStringTable(R"({"Play": "Jouer", "Count": 3, "Nested": {"a": "b"}, "Off": null})", "I18n/FR");
  ASSERT_TRUE(table);
  EXPECT_EQ(*table, (StringTable{{"Play", "Jouer"}}));
  EXPECT_EQ(log.Problems(), 1);
  EXPECT_TRUE(log.Contains("3 member(s)")) << log.Joined();
}

// "Play" exists on both sides and keeps "Jouer"; only "Retry" is added.
TEST(StringTable, BaseEntriesFillOnlyMissingKeys) {
  StringTable table{{"Play", "Jouer"}};
  FillMissingEntries(table, {{"Play", "Lancer"}, {"Retry", "Rejouer"}});
  EXPECT_EQ(table, (StringTable{{"Play", "Jouer"}, {"Retry", "Rejouer"}}));
}

}  // namespace
}  // namespace Orvane::GameUtils
