#pragma once
// Number formats for labels, in the composite style the game's texts are written in:
// "{0:0,0}" → "1,234,567". The result is the same on every machine: the group separator is
// always ",", the decimal point always ".", whatever the system locale says.
//
// Patterns (after the colon):
//   custom: "0" a digit that is always shown, "#" a digit shown when significant, "," between
//           digit placeholders groups thousands, "." starts the decimals; other characters
//           before or after the placeholders are copied. "0,0" shows at least two digits
//           (5 → "05"), "#,0" at least one. Halves round away from zero.
//   "N<d>" grouped with d decimals (N alone: 2), "F<d>" fixed with d decimals, "D<d>" whole
//   number padded to d digits.
// A malformed composite (unclosed brace, an argument other than 0) is logged once per call and
// the rest of it copied as it is.

#include <string>
#include <string_view>

namespace engine {

/// Formats `value` with one pattern, e.g. FormatNumber(1234.5, "#,0.0") == "1,234.5".
std::string FormatNumber(double value, std::string_view pattern);
/// Replaces every {0} / {0:pattern} of `composite` with `value`; "{{" and "}}" are braces.
std::string FormatComposite(std::string_view composite, double value);

}  // namespace engine
