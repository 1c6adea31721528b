#pragma once
// Whole numbers as a score counter shows them: digits grouped by three with ",", the same on
// every machine whatever its locale. This is the "{0:0,0}" style of the UI's number formats,
// so it keeps at least two digits ("05", "00", "-07", "1,234").

#include <cstdint>
#include <string>

namespace engine {

/// `value` with "," between groups of three digits and at least `minDigits` digits.
std::string FormatGroupedNumber(std::int64_t value, int minDigits = 2);

}  // namespace engine
