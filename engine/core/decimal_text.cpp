#include "engine/core/decimal_text.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A finite value as its shortest significant digits: value = ±d1.d2d3… × 10^exponent, with
// no leading or trailing zero digit ("0" and exponent 0 for zero).
struct Significand {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// fmt's "{}" is the shortest round-trip form, but it chooses between fixed and exponent
// notation by the size of the exponent; the digits are what we keep.
Significand SignificandOf(std::string_view text) {
  Significand s;
  if (!text.empty() && text.front() == '-') {
    s.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  if (e != std::string_view::npos) s.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  s.digits = std::string(integer);
  if (point != std::string_view::npos) s.digits += mantissa.substr(point + 1);
  s.exponent += static_cast<int>(integer.size()) - 1;
  const std::size_t first = s.digits.find_first_not_of('0');
  if (first == std::string::npos) return {s.negative, "0", 0};
  s.digits.erase(0, first);
  s.exponent -= static_cast<int>(first);
  s.digits.erase(s.digits.find_last_not_of('0') + 1);
  return s;
}

// A whole number is written with all its exact digits, as printf would, rather than its
// shortest digits padded with zeros: 190944592 for the float whose shortest digits are
// 19094459 × 10.
std::string FixedForm(const Significand& s, double value) {
  const int count = static_cast<int>(s.digits.size());
  std::string out = s.negative ? "-" : "";
  if (s.exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-s.exponent - 1), '0') + s.digits;
  if (s.exponent >= count - 1) return fmt::format("{:.0f}", value);
  const auto whole = static_cast<std::size_t>(s.exponent + 1);
  return out + s.digits.substr(0, whole) + "." + s.digits.substr(whole);
}

std::string ExponentForm(const Significand& s) {
  std::string out = s.negative ? "-" : "";
  out += s.digits.front();
  if (s.digits.size() > 1) out.append(".").append(s.digits, 1);
  return out + fmt::format("e{}{:02}", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
}

template <class Number>
std::string Shortest(Number value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  const Significand s = SignificandOf(fmt::format("{}", value));
  std::string fixed = FixedForm(s, static_cast<double>(value));
  std::string exponent = ExponentForm(s);
  return exponent.size() < fixed.size() ? exponent : fixed;
}

}  // namespace

std::string ShortestDecimal(double value) { return Shortest(value); }
std::string ShortestDecimal(float value) { return Shortest(value); }

std::string FixedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  return fmt::format("{:.{}f}", value, decimals);
}

std::size_t ReadDecimal(std::string_view text, double& value) {
  double read = 0;
  const auto [end, error] = fast_float::from_chars(text.data(), text.data() + text.size(), read);
  if (error != std::errc() || !std::isfinite(read)) return 0;
  value = read;
  return static_cast<std::size_t>(end - text.data());
}

}  // namespace engine
