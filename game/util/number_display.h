#pragma once
// Numbers as the game's texts show them: short scores, clock times, ordinals and grouped
// integers. Every format follows "en-us" rules whatever the machine's locale is: "." before
// decimals, "," between thousands. That is the job of the toolbox's cached "en-us" number
// culture; here it needs no object at all, because std::format (without the L option) and
// the engine's FormatGroupedNumber never consult a locale.

#include <string>

namespace Orvane {

namespace ExtensionMethods {

/// Short text of a large number. While it is at least 900 the number is divided by 1000,
/// keeping one decimal (truncated), and the suffix steps on: "", k, M, B, T, aa … az,
/// ba … bz. 850 → "850", 899.5 → "899.5", 900 → "0.9k", 1234567 → "1.2M", 999999 → "0.9M".
/// Past "bz" the number grows instead of the suffix.
std::string ConvertFloat(double Score);

}  // namespace ExtensionMethods

namespace OvFloatExtensions {

/// Seconds as "mm:ss", truncated toward zero to whole seconds: 75.9 → "01:15",
/// 3600 → "60:00". Minutes are not capped; a negative time has negative parts ("-01:-15").
std::string ToStringTime(float that);

}  // namespace OvFloatExtensions

namespace OvIntegerExtensions {

/// English ordinal: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 102nd, 111th, 112th.
std::string ToStringWithSuffix(int num);
/// The integer with "," between thousands and no decimals: 1234567 → "1,234,567".
std::string ToDisplay(int num);

}  // namespace OvIntegerExtensions
}  // namespace Orvane
