/*
 * Pins the exact text that the JSON helpers and JsonWriter produce, because session documents are
 * compared character by character elsewhere. Number and string helpers are checked against tables,
 * then read by nlohmann::json as an independent parser, and the writer is checked on one nested
 * document.
 */
#include "gameutils/analytics/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Orvane::GameUtils {
namespace {

// A whole number keeps ".0", while an exponent alone is enough, as in "1e+20". JSON has no NaN or
// infinity, so both become null.
TEST(JsonWriterTest, FloatsAreShortestRoundTripWithAPointOrExponent) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},   {-0.0f, "-0.0"}, {3.0f, "3.0"},     {2.5f, "2.5"},
      {0.1f, "0.1"},   {0.0125f, "0.0125"}, {1e20f, "1e+20"}, {123456.0f, "123456.0"},
      {1.17549435e-38f, "1.1754944e-38"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonFloatText(c.value), c.text) << c.text;
    // Null cannot be read back as a number, so those cases stop at the text. The sign of -0.0 is
    // checked only by the text, since -0.0 == 0.0.
    if (std::isfinite(c.value)) {
      // Reads back as the same float.
      EXPECT_EQ(static_cast<float>(nlohmann::json::parse(JsonFloatText(c.value)).get<double>()), c.value) << c.text;
    }
  }
}

// Each byte that cannot be decoded becomes its own U+FFFD, so a sequence cut after two bytes gives
// two. Some literals are split because a hex escape would otherwise take the following "b" as a
// digit.
TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8) {
  const struct {
    std::string in;
    const char* out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"a\nb\tc\x01", R"("a\nb\tc\u0001")"},
      {"caf\xC3\xA9 \xF0\x9F\x8C\x8A", "\"caf\xC3\xA9 \xF0\x9F\x8C\x8A\""},
      {"bad\xFF" "byte", "\"bad\xEF\xBF\xBD" "byte\""},
      {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"overlong\xC0\xAF", "\"overlong\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonStringText(c.in), c.out);
    EXPECT_TRUE(nlohmann::json::accept(JsonStringText(c.in)));
  }
}

// "z" stays ahead of "a": members keep the order of the calls and are not sorted. An empty
// optional is written as null, not left out.
TEST(JsonWriterTest, WritesMembersInOrderCompactly) {
  JsonWriter w;
  w.BeginObject();
  w.Key("z").Int(1);
  w.Key("a").String(std::optional<std::string>());
  w.Key("list").BeginArray().Bool(true).Float(1).BeginObject().EndObject().EndArray();
  w.Key("empty").BeginObject().EndObject();
  w.Key("m").String(std::optional<std::string>("x"));
  w.EndObject();
  EXPECT_EQ(w.text(), R"({"z":1,"a":null,"list":[true,1.0,{}],"empty":{},"m":"x"})");
}

}  // namespace
}  // namespace Orvane::GameUtils
