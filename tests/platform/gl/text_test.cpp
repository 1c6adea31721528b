// Text: UTF-8 decoding, the glyph atlas over the DejaVu faces, and label layout.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/gl/scene_collector.h"
#include "platform/gl/text_layout.h"

namespace platform {
namespace {

// Checks the path from bytes to quads: decoding, font loading, placement in a rectangle, and the
// atlas under pressure. The layout tests share a fixture whose atlas holds a regular and a bold
// face; its helper parses the markup, lays it out and returns the quads. Positions are compared
// with tolerances of a few pixels or with font metrics, so the tests don't depend on exact glyph
// shapes.
TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    std::string in;
    std::u32string out;
  } cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x92\x8E", U"\U0001F48E"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},       // cut short at the end
      {"\xC3(", U"\uFFFD("},               // continuation byte missing
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << c.in;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // Must stay declared above the two font ids: members initialise in declaration order, and both
  // ids come from calls on this atlas.
  GlyphAtlas atlas{512};
  int regular = atlas.AddFontFile(FontFiles{}.regular);
  int bold = atlas.AddFontFile(FontFiles{}.bold);

  std::vector<UiQuad> Layout(const std::string& text, engine::Rect rect, engine::TextAnchor anchor, float px = 20) {
    std::vector<UiQuad> out;
    LayoutText(atlas, engine::ParseRichText(text), {regular, bold, px, anchor, engine::Color::White()}, rect, out);
    return out;
  }
};

TEST_F(TextLayoutTest, FontsLoadAndBadFontBytesAreRefusedWithOneLine) {
  ASSERT_GE(regular, 0);
  ASSERT_GE(bold, 0);
  engine::LogCapture log;
  // A hundred bytes of value 7 are no font, so AddFont has to answer -1, the value that the checks
  // for >= 0 above rule out.
  auto junk = std::make_shared<std::vector<std::uint8_t>>(100, 7);
  EXPECT_EQ(atlas.AddFont(junk, "junk.ttf"), -1);
  EXPECT_EQ(atlas.AddFontFile("/nonexistent/font.ttf"), -1);
  EXPECT_EQ(log.Count("junk.ttf"), 1);
  EXPECT_EQ(log.Count("/nonexistent/font.ttf"), 1);
}

TEST_F(TextLayoutTest, GlyphsStayInsideTheRectangleForEveryAlignment) {
  const engine::Rect rect{100, 200, 300, 80};
  for (engine::TextAnchor a : {engine::TextAnchor::UpperLeft, engine::TextAnchor::MiddleCenter,
                               engine::TextAnchor::LowerRight}) {
    auto quads = Layout("Hello", rect, a);
    // One quad per letter; stopping here also keeps the loop below from passing on an empty list.
    ASSERT_EQ(quads.size(), 5u);
    for (const UiQuad& q : quads) {
      EXPECT_GE(q.x0, rect.x - 1);
      EXPECT_LE(q.x1, rect.x + rect.width + 1);
      EXPECT_GE(q.y0, rect.y - 1);
      EXPECT_LE(q.y1, rect.y + rect.height + 1);
      EXPECT_EQ(q.fill, UiFill::Glyph);
    }
  }
}

TEST_F(TextLayoutTest, AlignmentMovesTheLineWithinTheRectangle) {
  const engine::Rect rect{0, 0, 400, 100};
  auto left = Layout("Hi", rect, engine::TextAnchor::MiddleLeft);
  auto centre = Layout("Hi", rect, engine::TextAnchor::MiddleCenter);
  auto right = Layout("Hi", rect, engine::TextAnchor::MiddleRight);
  auto top = Layout("Hi", rect, engine::TextAnchor::UpperCenter);
  EXPECT_LT(left[0].x0, 10);
  EXPECT_GT(right.back().x1, 390);
  // Midpoint of the inked span, from the first letter's left edge to the last one's right, against
  // half of the 400 width.
  float mid = (centre.front().x0 + centre.back().x1) / 2;
  EXPECT_NEAR(mid, 200, 4);
  // y grows upwards, so the line at the top has the larger y1.
  EXPECT_GT(top[0].y1, centre[0].y1 + 20);
}

TEST_F(TextLayoutTest, LongTextWrapsBetweenWordsAndNewlinesBreak) {
  const engine::Rect narrow{0, 0, 60, 400};  // each word fits, no two do
  auto quads = Layout("one two three four", narrow, engine::TextAnchor::UpperLeft);
  // Start values beyond any real coordinate, so the first quad replaces both.
  float highest = -1e9f, lowest = 1e9f;
  for (const UiQuad& q : quads) {
    EXPECT_LE(q.x1, 61);
    highest = std::max(highest, q.y1);
    lowest = std::min(lowest, q.y0);
  }
  FontMetrics m = atlas.Metrics(regular, 20);
  // The first and last of four baselines lie three line heights apart, and the letters' own height
  // takes the span past that.
  EXPECT_GT(highest - lowest, 3 * m.lineHeight) << "four lines";
  EXPECT_LT(highest - lowest, 4 * m.lineHeight + m.ascent);
  auto broken = Layout("a\nb", {0, 0, 400, 100}, engine::TextAnchor::UpperLeft);
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_LT(broken[1].y1, broken[0].y0 + 1) << "b sits below a";
}

TEST_F(TextLayoutTest, RichTextRunsKeepTheirColourAndBoldFace) {
  std::vector<UiQuad> plain = Layout("W", {0, 0, 300, 100}, engine::TextAnchor::UpperLeft, 40);
  std::vector<UiQuad> rich = Layout("<b>W</b><color=#FF0000>W</color>", {0, 0, 300, 100}, engine::TextAnchor::UpperLeft, 40);
  ASSERT_EQ(rich.size(), 2u);
  EXPECT_GT(rich[0].x1 - rich[0].x0, plain[0].x1 - plain[0].x0) << "the bold W is wider";
  // Six hex digits leave the alpha at 1, and the tags themselves produce no quads.
  EXPECT_EQ(rich[1].color, (engine::Color{1, 0, 0, 1}));
}

// The outline: four copies of each letter, moved diagonally by the reach, drawn before all the
// letters, in the outline colour with each letter's opacity; none without an outline colour.
TEST_F(TextLayoutTest, AnOutlineRingsEveryLetterBeneathTheLetters) {
  const engine::Color ink{0, 0, 0.3f, 0.8f};
  std::vector<UiQuad> out;
  TextStyle style{regular, bold, 40, engine::TextAnchor::UpperLeft, engine::Color::White(), ink};
  // The last two digits are the opacity: 0x80 is 128 / 255, about 0.5, so B's ring should come out
  // at 0.8 * 0.5 = 0.4 and A's at the full 0.8.
  LayoutText(atlas, engine::ParseRichText("A<color=#FF000080>B</color>"), style, {0, 0, 300, 100}, out);
  // Two letters with four copies each make quads 0 to 7; the letters follow at 8 and 9.
  ASSERT_EQ(out.size(), 10u);
  const UiQuad& a = out[8];
  const UiQuad& b = out[9];
  EXPECT_EQ(a.color, engine::Color::White());
  const float reach = OutlineReach(40);
  EXPECT_GE(reach, 2.0f);
  int aroundA = 0;
  for (size_t i = 0; i < 8; ++i) {
    const UiQuad& ring = out[i];
    // A copy samples the same atlas cell as its letter, so u0 tells whose ring it belongs to.
    const UiQuad& letter = ring.u0 == a.u0 ? a : b;
    aroundA += ring.u0 == a.u0;
    EXPECT_EQ(std::abs(ring.x0 - letter.x0), reach);
    EXPECT_EQ(std::abs(ring.y0 - letter.y0), reach);
    EXPECT_EQ(ring.x1 - ring.x0, letter.x1 - letter.x0);
    EXPECT_EQ(ring.color, (engine::Color{ink.r, ink.g, ink.b, ink.a * letter.color.a}));
  }
  EXPECT_EQ(aroundA, 4);
  EXPECT_EQ(Layout("AB", {0, 0, 300, 100}, engine::TextAnchor::UpperLeft, 40).size(), 2u);
}

TEST(GlyphAtlas, RefillsWhenFullInsteadOfDroppingGlyphs) {
  GlyphAtlas atlas(256);
  int font = atlas.AddFontFile(FontFiles{}.regular);
  ASSERT_GE(font, 0);
  engine::LogCapture log;
  // Eleven sizes, 10 to 30 in steps of 2, are more than this small atlas holds at once, so at
  // least one call has to refill it.
  for (int size = 10; size <= 30; size += 2) atlas.Glyph(font, static_cast<float>(size), U'A');
  EXPECT_GE(log.Count("atlas full"), 1);
  EXPECT_EQ(log.Count("do not fit"), 0);
  // Size 30 was requested last, so the refill must not have lost it.
  GlyphQuad last = atlas.Glyph(font, 30, U'A');
  EXPECT_GT(last.x1 - last.x0, 8) << "the newest block is still packed";
  EXPECT_GT(last.u1, last.u0);
}

}  // namespace
}  // namespace platform
