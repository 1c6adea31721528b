/*
 * Checks that FormatGroupedNumber puts a comma between groups of three digits and pads with zeros
 * to a minimum digit count, two unless the caller says otherwise, with the sign not counted as a
 * digit.
 */
#include "engine/tween/grouped_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(NumberFormat, GroupsThousandsWithCommasAndKeepsTwoDigits) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "00"},         {5, "05"},           {12, "12"},
      {999, "999"},      {1000, "1,000"},     {65536, "65,536"},
      {1234567, "1,234,567"}, {-7, "-07"},    {-1234, "-1,234"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGroupedNumber(c.value), c.text) << c.value;
}

TEST(NumberFormat, MinimumDigitsCanBeChanged) {
  EXPECT_EQ(FormatGroupedNumber(0, 1), "0");
  // Padding comes before grouping: 42 becomes 00042, then 00,042.
  EXPECT_EQ(FormatGroupedNumber(42, 5), "00,042");
}

}  // namespace
}  // namespace engine
