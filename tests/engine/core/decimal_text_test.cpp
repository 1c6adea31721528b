/*
 * Checks the conversion between numbers and decimal text in both directions. ShortestDecimal
 * writes the fewest digits that still give the value back, FixedDecimal writes a set number of
 * decimals, and ReadDecimal parses a number at the start of a text and returns how many characters
 * it used. Tables pin the edge cases, and a run over random bit patterns ties writer and reader
 * together.
 */
#include "engine/core/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace engine {
namespace {

TEST(DecimalText, ShortestIsFixedOrExponentWhicheverIsShorter) {
  // 10000 and 1e+04 are both five characters long, so the fixed form wins; 100000 has six against
  // the five of 1e+05, so the exponent wins.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},           {-0.0, "-0"},         {2.5, "2.5"},
      {0.1, "0.1"},         {0.001, "0.001"},     {0.0001, "1e-04"},  // tie: fixed; then exponent
      {10000, "10000"},     {100000, "1e+05"},    {123456, "123456"},
      {1e20, "1e+20"},      {1.5e-7, "1.5e-07"},  {-1.25e100, "-1.25e+100"},
      {5e-324, "5e-324"},   {1.7976931348623157e308, "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992"},  // a whole number keeps its exact digits
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
}

// Widened to double, 0.1f would need many more digits than 0.1, so floats must be shortened by
// their own precision.
TEST(DecimalText, ShortestFloatUsesTheFloatsOwnDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.17549435e-38f, "1.1754944e-38"},
      {190944592.0f, "190944592"},  // shortest digits 19094459, written exactly
      {3.4028235e38f, "3.4028235e+38"},
      {-7.0f, "-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.text;
}

TEST(DecimalText, FixedRoundsTheExactBinaryValue) {
  // A tie is possible only where the binary value is exact: 0.125 goes down to 0.12 and 0.375 up
  // to 0.38, both to an even last digit.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.12"},  // an exact tie goes to even
      {0.375, 2, "0.38"},
      {2.675, 2, "2.67"},  // 2.67499999…
      {1234.5, 0, "1234"},
      {-0.4, 0, "-0"},
      {1e22, 1, "10000000000000000000000.0"},
      {1.0 / 3, 15, "0.333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedDecimal(c.value, c.decimals), c.text) << c.text;
}

TEST(DecimalText, ReadsTheNumberAtTheStart) {
  // A count of 0 means no number was found, which covers a leading plus or space, inf, nan and
  // overflow. Underflow is different: 1e-999 is consumed whole and gives 0. In "1e" only the 1 is
  // read, as the exponent has no digits.
  const struct {
    const char* text;
    std::size_t read;
    double value;
  } cases[] = {
      {"12 kB", 2, 12},    {"-3.5x", 4, -3.5}, {".5", 2, 0.5}, {"5.", 2, 5},
      {"1e3", 3, 1000},    {"1e", 1, 1},       {"00012", 5, 12},
      {"+1", 0, 0},        {" 1", 0, 0},       {"", 0, 0},      {"-", 0, 0},
      {"inf", 0, 0},       {"nan", 0, 0},      {"1e999", 0, 0}, {"1e-999", 6, 0},
  };
  for (const auto& c : cases) {
    double value = 0;
    EXPECT_EQ(ReadDecimal(c.text, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Random bit patterns: the shortest text reads back as the same value, and it is the text
// std::to_chars writes where the C++ library has the floating-point forms (the desktop's does).
TEST(DecimalText, ShortestReadsBackAndMatchesToChars) {
  // The fixed seed gives the same patterns in each run, so a failure can be repeated.
  std::mt19937_64 bits(7);
  for (int i = 0; i < 50000; ++i) {
    const std::uint64_t pattern = bits();
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    float single = 0;
    const auto low = static_cast<std::uint32_t>(pattern);
    std::memcpy(&single, &low, sizeof single);
    // ReadDecimal refuses inf and nan, and a NaN would not compare equal to itself.
    if (!std::isfinite(value) || !std::isfinite(single)) continue;
    const std::string text = ShortestDecimal(value);
    double back = 0;
    ASSERT_EQ(ReadDecimal(text, back), text.size()) << text;
    ASSERT_EQ(back, value) << text;
    ASSERT_EQ(ReadDecimal(ShortestDecimal(single), back), ShortestDecimal(single).size());
    // The digits are read as a double and must narrow to exactly the same float.
    ASSERT_EQ(static_cast<float>(back), single) << ShortestDecimal(single);
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    ASSERT_EQ(text, std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
    ASSERT_EQ(ShortestDecimal(single), std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, single).ptr));
    // Scales a whole number below 1000000007 by 2^-30 to 2^19, so the value stays below about
    // 5.3e14 and, with at most 15 decimals, fits the buffer.
    const double fixedValue = std::ldexp(static_cast<double>(pattern % 1000000007), static_cast<int>(pattern % 50) - 30);
    // The top four bits give 0 to 15 decimals.
    const int decimals = static_cast<int>(pattern >> 60);
    ASSERT_EQ(FixedDecimal(fixedValue, decimals),
              std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, fixedValue, std::chars_format::fixed, decimals).ptr));
#endif
  }
}

}  // namespace
}  // namespace engine
