// Normalisation, edit distance and the percentage match of typed words.

#include "game/util/word_similarity.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Orvane::ExtensionMethods {
namespace {

TEST(SetWordNormal, LowersAndDropsTheArticlePunctuationAndSpaces) {
  const struct {
    const char* text;
    const char* normal;
  } cases[] = {
      {"The Cat", "cat"},
      {"", ""},
      {"THE", ""},
      {"Theatre", "atre"},          // inside words too
      {"ththee", "the"},            // one pass: what the removal joins stays
      {"Rock & Roll", "rockroll"},
      {"Spider-Man", "spiderman"},
      {"say \"hi\"", "sayhi"},
      {"tab\tdog", "tab\tdog"},     // only spaces go
      {"ÉCOLE Été", "écoleété"},
  };
  for (const auto& c : cases) EXPECT_EQ(SetWordNormal(c.text), c.normal) << c.text;
}

TEST(LevenshteinDistance, CountsEditsInCodePoints) {
  const struct {
    const char32_t* a;
    const char32_t* b;
    int distance;
  } cases[] = {
      {U"", U"", 0},           {U"abc", U"", 3},           {U"", U"abc", 3},
      {U"cat", U"cut", 1},     {U"kitten", U"sitting", 3}, {U"flaw", U"lawn", 2},
      {U"é", U"e", 1},         {U"same", U"same", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LevenshteinDistance(c.a, c.b), c.distance);
}

TEST(PourcentageWordSame, ScoresTheEditDistanceAgainstTheSecondText) {
  engine::LogCapture log;
  const struct {
    const char* first;
    const char* second;
    int percent;
  } cases[] = {
      {"The Cat", "cat", 100},
      {"The Cat", "cut", 67},         // 100 - 33
      {"kitten", "sitting", 58},      // 100 - 300 / 7
      {"abcdefgh", "ab", -200},       // a much longer first text goes negative
      {"", "cat", 0},
      {"cat", "", 0},
      {"the", "cat", 0},              // empty once normalised
      {"Été", "ete", 34},             // accents are edits: 100 - 200 / 3
  };
  for (const auto& c : cases) EXPECT_EQ(PourcentageWordSame(c.first, c.second), c.percent) << c.first << " / " << c.second;
}

TEST(PourcentageWordSame, LogsBothNormalisedTexts) {
  engine::LogCapture log;
  PourcentageWordSame("The Cat", "Cut");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_EQ(lines[0].text, "text 1 : cat // text 2 : cut");
}

TEST(CheckWordPerWords, TriesTheWholeTextThenEachPiece) {
  engine::LogCapture log;
  const struct {
    const char* typed;
    const char* expected;
    int accepted;
    int result;
  } cases[] = {
      {"cat", "The Cat", 80, 100},           // the whole text matches at once
      {"dog", "the cat, dog", 80, 100},      // "dog" is the last piece
      {"cat", "cat dog", 80, 100},           // the first piece that matches wins
      {"fish", "cat dog", 80, -33},          // nothing matches: the last piece's score
      {"fish", "", 80, 0},
      {"cat", "cot", 60, 67},                // accepted below 100
  };
  for (const auto& c : cases) EXPECT_EQ(CheckWordPerWords(c.typed, c.expected, c.accepted), c.result) << c.expected;
}

TEST(CheckWordPerWords, LogsTheFirstScore) {
  engine::LogCapture log;
  CheckWordPerWords("dog", "the cat, dog", 80);
  EXPECT_EQ(log.Count("Same : 43"), 1);   // "dog" against "cat,dog": 4 edits of 7
  EXPECT_EQ(log.Count("Same : "), 1);
}

}  // namespace
}  // namespace Orvane::ExtensionMethods
