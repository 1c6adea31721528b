/*
 * Builds the short, clock, ordinal and grouped texts of numbers. The public functions reduce the
 * value first, then leave digits and padding to the small helpers above them or to the engine's
 * formatters. No state is kept between calls.
 */
#include "game/util/number_display.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/decimal_text.h"
#include "engine/tween/grouped_number.h"

namespace Orvane {
namespace {

// "" k M B T, then the 26 codes aa … az and the 26 codes ba … bz.
constexpr int kNamedSuffixes = 5;
constexpr int kLastSuffix = kNamedSuffixes + 2 * 26 - 1;

std::string SuffixAt(int index) {
  static constexpr std::array<std::string_view, kNamedSuffixes> kNamed{"", "k", "M", "B", "T"};
  if (index < kNamedSuffixes) return std::string(kNamed[static_cast<size_t>(index)]);
  const int code = index - kNamedSuffixes;
  // Index 5 is code 0, "aa"; index 31 is code 26, "ba".
  return {static_cast<char>('a' + code / 26), static_cast<char>('a' + code % 26)};
}

std::string WriteShortNumber(double value) {
  value += 0.0;  // -0 reads as 0
  double whole = 0;
  const bool fractional = std::modf(value, &whole) != 0;
  return engine::FixedDecimal(value, fractional ? 1 : 0);
}

std::string AtLeastTwoDigits(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string padded = digits.size() < 2 ? "0" + digits : digits;
  return value < 0 ? "-" + padded : padded;
}

std::int64_t WholeSecondsOf(float seconds) {
  // Clamping leaves NaN as it is, and casting NaN to an integer is undefined, so it is caught
  // first.
  if (std::isnan(seconds)) return 0;
  // Clamped to the range of a 32-bit count, so that huge times cannot overflow the cast.
  return static_cast<std::int64_t>(std::clamp<double>(seconds, INT_MIN, INT_MAX));
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because the unsigned subtraction would wrap on a shorter text.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string ExtensionMethods::ConvertFloat(double Score) {
  int suffix = 0;
  while (suffix < kLastSuffix && Score >= 900) {
    ++suffix;
    // 1234567 becomes 1234.5, then 1.2 with suffix M. Negative scores never enter the loop and get
    // no suffix.
    Score = std::floor(Score / 100) / 10;
  }
  return WriteShortNumber(Score) + SuffixAt(suffix);
}

std::string OvFloatExtensions::ToStringTime(float that) {
  const std::int64_t t = WholeSecondsOf(that);
  return AtLeastTwoDigits(t / 60) + ":" + AtLeastTwoDigits(t % 60);
}

std::string OvIntegerExtensions::ToStringWithSuffix(int num) {
  const std::string text = std::to_string(num);
  // The teens go first, since "11" also ends in "1".
  if (EndsWith(text, "11") || EndsWith(text, "12") || EndsWith(text, "13")) return text + "th";
  if (EndsWith(text, "1")) return text + "st";
  if (EndsWith(text, "2")) return text + "nd";
  if (EndsWith(text, "3")) return text + "rd";
  return text + "th";
}

std::string OvIntegerExtensions::ToDisplay(int num) { return engine::FormatGroupedNumber(num, 1); }

}  // namespace Orvane
