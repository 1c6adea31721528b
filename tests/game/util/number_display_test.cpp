// Short scores, clock times, ordinals and grouped integers, and their independence from the
// machine's locale.

#include "game/util/number_display.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace Orvane {
namespace {

using ExtensionMethods::ConvertFloat;
using OvFloatExtensions::ToStringTime;
using OvIntegerExtensions::ToDisplay;
using OvIntegerExtensions::ToStringWithSuffix;

TEST(ConvertFloat, ShortensFromNineHundredAndTruncatesToOneDecimal) {
  // From 900 on, the score is divided by the next step and cut, not rounded: 999 becomes 0.999 and
  // shows as 0.9k, and 1599.99 becomes 1.59999 and shows as 1.5k. Negative scores are not
  // shortened, and negative zero loses its sign.
  const struct {
    double score;
    const char* text;
  } cases[] = {
      {0, "0"},          {850, "850"},         {899, "899"},           {899.5, "899.5"},
      {900, "0.9k"},     {999, "0.9k"},        {1000, "1k"},           {1500, "1.5k"},
      {1599.99, "1.5k"}, {899999, "899.9k"},   {900000, "0.9M"},       {999999, "0.9M"},
      {1234567, "1.2M"}, {2e9, "2B"},          {3e12, "3T"},           {1e15, "1aa"},
      {4.2e16, "42aa"},  {1e18, "1ab"},        {-5000, "-5000"},       {-0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertFloat(c.score), c.text) << c.score;
}

TEST(ConvertFloat, StopsAtTheLastSuffixInsteadOfRunningPastIt) {
  // 1000^56 is the "bz" step; larger numbers keep that suffix and grow in front of it.
  const std::string huge = ConvertFloat(1e200);
  // The substr calls below subtract 2 from an unsigned size, which would wrap on a shorter string;
  // three characters are one digit and the suffix.
  ASSERT_GE(huge.size(), 3u);
  EXPECT_EQ(huge.substr(huge.size() - 2), "bz");
  // 1000^56 is 1e168, so 1e200 leaves 1e32 in front of the suffix.
  EXPECT_GT(std::stod(huge.substr(0, huge.size() - 2)), 900);
  // Infinity stays infinite however often it is divided, so the end of the suffix list is what has
  // to stop the scaling.
  const std::string infinite = ConvertFloat(std::numeric_limits<double>::infinity());
  EXPECT_EQ(infinite.substr(infinite.size() - 2), "bz");
}

TEST(ToStringTime, WritesWholeMinutesAndSecondsWithTwoDigitsEach) {
  // Fractions are cut towards zero and minutes do not roll over into hours, so 6000 gives 100:00.
  // Both parts carry their own sign: −75.9 becomes −75, then −1 minute and −15 seconds, while −5
  // has zero minutes and shows a sign on the seconds alone.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},       {5, "00:05"},       {59.99f, "00:59"},  {60, "01:00"},
      {75.9f, "01:15"},   {3599, "59:59"},    {3600, "60:00"},    {6000, "100:00"},
      {-75.9f, "-01:-15"}, {-5, "00:-05"},    {NAN, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToStringTime(c.seconds), c.text) << c.seconds;
}

TEST(ToStringTime, HugeTimesDoNotOverflow) {
  EXPECT_EQ(ToStringTime(1e20f), "35791394:07");  // INT_MAX seconds
  // The negative limit is one further from zero: −2147483648 is −35791394 · 60 − 8, hence 08 here
  // and 07 above.
  EXPECT_EQ(ToStringTime(-1e20f), "-35791394:-08");
}

TEST(ToStringWithSuffix, FollowsEnglishOrdinals) {
  // The last two digits decide before the last one does: 11, 12 and 13 take "th", and so do 111
  // and 1011, while 101 takes "st". Negative numbers follow their magnitude.
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},
      {23, "23rd"},   {101, "101st"}, {102, "102nd"}, {111, "111th"}, {112, "112th"},
      {113, "113th"}, {1011, "1011th"}, {-1, "-1st"}, {-12, "-12th"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToStringWithSuffix(c.number), c.text) << c.number;
}

TEST(ToDisplay, GroupsThousandsWithCommas) {
  const struct {
    // INT_MIN is included because its magnitude, 2147483648, does not fit in an int, so simply
    // negating it would overflow.
    int number;
    const char* text;
  } cases[] = {
      {0, "0"},       {7, "7"},           {999, "999"},           {1000, "1,000"},
      {1234567, "1,234,567"}, {-1234, "-1,234"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToDisplay(c.number), c.text) << c.number;
}

// A locale that writes decimals with "," and groups with ".", as many machines do.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds one character of value 3, not the digit "3"; it means groups of three digits.
  std::string do_grouping() const override { return "\3"; }
};

TEST(NumberDisplay, IgnoresTheMachinesLocale) {
  // The new locale takes ownership of the facet, so there is no matching delete.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string shortScore = ConvertFloat(1500);
  const std::string fraction = ConvertFloat(899.5);
  const std::string grouped = ToDisplay(1234567);
  // The global locale is restored before the checks, so neither their output nor later tests run
  // under the altered one.
  std::locale::global(previous);
  EXPECT_EQ(shortScore, "1.5k");
  EXPECT_EQ(fraction, "899.5");
  EXPECT_EQ(grouped, "1,234,567");
}

}  // namespace
}  // namespace Orvane
