// HTML colour strings.

#include "game/util/html_color.h"

#include <gtest/gtest.h>

namespace Orvane::OvStringExtensions {
namespace {

TEST(ToColor, ReadsHexAndNamesAndGivesTransparentBlackOtherwise) {
  const struct {
    const char* text;
    engine::Color color;
  } cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#336699", engine::Color::Hex(0x336699)},
      {"red", {1, 0, 0, 1}},
      {"Green", engine::Color::Hex(0x008000)},
      {"GREY", engine::Color::Hex(0x808080)},
      {"orange", engine::Color::Hex(0xFFA500)},
      {"", engine::Color::Clear()},
      {"#FFF", engine::Color::Clear()},        // short forms are not accepted
      {"#FF00001", engine::Color::Clear()},    // seven digits
      {"#GG0000", engine::Color::Clear()},
      {"FF0000", engine::Color::Clear()},      // no "#"
      {"red ", engine::Color::Clear()},
      {"rebeccapurple", engine::Color::Clear()},
  };
  // Six digits mean full opacity, and a further two give the alpha: 80 is 128, hence 128 / 255.
  // Names match in any case, as "Green" and "GREY" show. Bad text is not reported through the
  // result, which is the same transparent black for every rejected form.
  for (const auto& c : cases) EXPECT_EQ(ToColor(c.text), c.color) << c.text;
}

}  // namespace
}  // namespace Orvane::OvStringExtensions
