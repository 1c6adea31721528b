#pragma once
// Decimal text of floating-point numbers, the same bytes on every platform and in every
// locale: the shortest form that reads back as the same value, a fixed count of decimals, and
// reading a number back. Built on fmt and fast_float (both header-only) rather than the
// floating-point std::to_chars and std::from_chars, which the browser build's C++ library
// does not have; the forms are exactly those of std::to_chars, which the desktop printed
// before, so saved traces and analytics documents read the same.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The shortest decimal that reads back as `value`, in fixed notation ("0.001", "123456",
/// "-0") or as d.ddde±XX ("1e+05", "1.1754944e-38"), whichever is shorter, fixed on a tie.
/// "inf", "-inf" and "nan" for the values that have no digits.
std::string ShortestDecimal(double value);
/// The same for a float: the shortest decimal that reads back as the same float.
std::string ShortestDecimal(float value);
/// `value` in fixed notation with exactly `decimals` digits after the point (none and no
/// point for 0), rounded from its exact binary value, half to even.
std::string FixedDecimal(double value, int decimals);
/// Reads the decimal number at the start of `text` into `value`, as std::from_chars does (an
/// optional '-', digits, point and exponent; no '+' and no space first). Returns how many
/// characters it read; 0, with `value` unchanged, when `text` starts with no number or with
/// one that is not finite ("inf", "nan", "1e999"): every number this program reads is a
/// finite quantity. A number too small to hold reads as 0.
std::size_t ReadDecimal(std::string_view text, double& value);

}  // namespace engine
