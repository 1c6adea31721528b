/*
 * Covers the path from a value to a label: FormatComposite turns a number and a pattern into text,
 * ParseRichText splits tagged text into styled runs, and the Text component keeps the runs of its
 * current text. Input that cannot be understood is kept as visible text.
 */
#include "engine/ui/number_format.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <locale>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(NumberFormat, PatternsAsTheGameWritesThem) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  // Doubled braces stand for literal ones, so {{{0}}} is a brace, the value and a brace. Text
  // outside the placeholder, such as the percent sign, is copied and does not scale the number.
  const Case cases[] = {
      {1234567, "{0:0,0}", "1,234,567"},
      {999, "{0:0,0}", "999"},
      {5, "{0:0,0}", "05"},   // two digit placeholders: at least two digits
      {0, "{0:#,0}", "0"},
      {-1234, "{0:0,0}", "-1,234"},
      {1234.5, "{0:#,0.0}", "1,234.5"},
      {2.5, "{0:0}", "3"},    // halves round away from zero
      {-2.5, "{0:0}", "-3"},
      {-0.4, "{0:0}", "0"},   // no "-0"
      {0.5, "{0:0.##}", "0.5"},
      {12, "{0:0.00}", "12.00"},
      {1234567.891, "{0:N2}", "1,234,567.89"},
      {7, "{0:D3}", "007"},
      {3.14159, "{0:F1}", "3.1"},
      {1500, "Score: {0:0,0} pts", "Score: 1,500 pts"},
      {42, "{0}", "42"},
      {42, "{{{0}}}", "{42}"},
      {12, "x{0:0}%", "x12%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatComposite(c.format, c.value), c.expected) << c.format << " " << c.value;
}

// A German-style locale installed for the whole program must not leak into labels.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's numeric value is the group size, so this means groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberFormat, IgnoresTheProgramLocale) {
  // The new locale owns the facet and deletes it, so there is no delete here. Setting the global
  // locale returns the previous one, kept for restoring.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string text = FormatComposite("{0:#,0.00}", 1234.5);
  // Restored before the check, so a failure message and the tests that follow use the original
  // locale.
  std::locale::global(saved);
  EXPECT_EQ(text, "1,234.50");
}

TEST(NumberFormat, MalformedCompositesAreLoggedAndCopied) {
  LogCapture log;
  EXPECT_EQ(FormatComposite("Total {0:0,0", 5), "Total {0:0,0");
  // Only one value is passed, so index 1 has nothing to print.
  EXPECT_EQ(FormatComposite("{1} left", 5), "{1} left");
  EXPECT_EQ(log.Problems(), 2);
}

TEST(RichText, TagsBecomeRuns) {
  const Color red = Color::Hex(0xFF0000);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // A run is its text, bold, whether it has a colour, and that colour. A closing tag with no
  // opening one and an unknown tag stay in the text, while an unclosed tag holds to the end. The
  // eight-digit colour ends in alpha: 80 in hex is 128 of 255.
  const Case cases[] = {
      {"plain", {{"plain", false, false, {}}}},
      {"a <b>bold</b> word", {{"a ", false, false, {}}, {"bold", true, false, {}}, {" word", false, false, {}}}},
      {"<color=#FF0000>red <b>both</b></color>",
       {{"red ", false, true, red}, {"both", true, true, red}}},
      {"<color=#00FF0080>x</color>", {{"x", false, true, Color{0, 1, 0, 128 / 255.0f}}}},
      {"1 < 2 and </b> stays", {{"1 < 2 and </b> stays", false, false, {}}}},
      {"<i>not ours</i>", {{"<i>not ours</i>", false, false, {}}}},
      {"<b>open to the end", {{"open to the end", true, false, {}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
  // With false, tags are not interpreted and the whole string is one plain run.
  EXPECT_EQ(ParseRichText("<b>x</b>", false), (std::vector<TextRun>{{"<b>x</b>", false, false, {}}}));
}

TEST(RichText, ABadColourIsShownAsTextWithOneLogLine) {
  LogCapture log;
  auto runs = ParseRichText("<color=#GG0000>x</color>");
  // The rejected opening tag leaves its closing tag unmatched, so both stay visible.
  EXPECT_EQ(PlainText(runs), "<color=#GG0000>x</color>");
  EXPECT_EQ(log.Problems(), 1);
}

TEST(TextLabel, RunsFollowTheTextAndAlignmentSplitsIntoAxes) {
  auto object = GameObject::CreateDetached("Label");
  auto* label = object->AddComponent<Text>();
  label->SetText("<b>7</b>");
  EXPECT_TRUE(label->runs().at(0).bold);
  label->SetText("8");
  // A second SetText must replace the runs built from the first.
  EXPECT_EQ(PlainText(label->runs()), "8");
  // Horizontal runs from the left to 1 at the right; vertical runs from 0 at the bottom to 1 at
  // the top.
  EXPECT_FLOAT_EQ(HorizontalAlignment(TextAnchor::LowerRight), 1.0f);
  EXPECT_FLOAT_EQ(VerticalAlignment(TextAnchor::LowerRight), 0.0f);
  EXPECT_FLOAT_EQ(HorizontalAlignment(TextAnchor::MiddleCenter), 0.5f);
  EXPECT_FLOAT_EQ(VerticalAlignment(TextAnchor::UpperLeft), 1.0f);
}

}  // namespace
}  // namespace engine
