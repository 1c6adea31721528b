/*
 * Turns a double into label text in two stages: a pattern is parsed into a NumberShape, and Shape
 * prints the value from it. FormatNumber tries the standard patterns first and treats whatever
 * they refuse as a custom one. FormatComposite copies literal text and calls FormatNumber for each
 * item. Nothing is kept between calls.
 */
#include "engine/ui/number_format.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct NumberShape {
  std::string prefix, suffix;
  int minIntegerDigits = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
};

bool IsDigitPlaceholder(char c) { return c == '0' || c == '#'; }

NumberShape ParseCustom(std::string_view p) {
  NumberShape shape;
  const size_t first = p.find_first_of("0#.,");
  const size_t last = p.find_last_of("0#.,");
  // Without placeholders the whole pattern becomes the prefix, and the number still follows it
  // with the default shape: at least one digit, no decimals.
  if (first == std::string_view::npos) {
    shape.prefix = std::string(p);
    return shape;
  }
  shape.prefix = std::string(p.substr(0, first));
  shape.suffix = std::string(p.substr(last + 1));
  const std::string_view body = p.substr(first, last - first + 1);
  const size_t dot = body.find('.');
  const std::string_view integer = body.substr(0, dot);
  shape.minIntegerDigits = 0;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (integer[i] == '0') ++shape.minIntegerDigits;
    // A comma counts only between digit placeholders.
    if (integer[i] == ',' && i > 0 && i + 1 < integer.size() && IsDigitPlaceholder(integer[i - 1]) &&
        integer.substr(i + 1).find_first_of("0#") != std::string_view::npos)
      shape.grouped = true;
  }
  if (dot != std::string_view::npos) {
    for (char c : body.substr(dot + 1)) {
      // A "0" also makes every decimal place before it mandatory, so "0.#0" shows two decimals at
      // least.
      if (c == '0') shape.minDecimals = ++shape.maxDecimals;
      if (c == '#') ++shape.maxDecimals;
    }
  }
  return shape;
}

// Returns false before writing to `shape`, so the caller can fall back to ParseCustom. The whole
// rest of the pattern must be a count from 0 to 15: "F2x" is refused.
bool ParseStandard(std::string_view p, NumberShape& shape) {
  if (p.empty() || std::string_view("NnFfDd").find(p[0]) == std::string_view::npos) return false;
  int digits = -1;
  if (p.size() > 1) {
    auto [end, ec] = std::from_chars(p.data() + 1, p.data() + p.size(), digits);
    if (ec != std::errc() || end != p.data() + p.size() || digits < 0 || digits > 15) return false;
  }
  // Clearing this bit turns an ASCII lowercase letter into uppercase.
  const char kind = static_cast<char>(p[0] & ~0x20);
  if (kind == 'D') {
    shape.minIntegerDigits = digits < 0 ? 1 : digits;
  } else {
    shape.minDecimals = shape.maxDecimals = digits < 0 ? 2 : digits;
    shape.grouped = kind == 'N';
  }
  return true;
}

std::string Group(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Shape(double value, const NumberShape& shape) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Round half away from zero at the last shown decimal, then print exactly that.
  const double scale = std::pow(10.0, shape.maxDecimals);
  // Rounding the magnitude treats both signs alike: 0.125 and -0.125 at two decimals become 0.13
  // and -0.13.
  const double rounded = std::round(std::fabs(value) * scale) / scale;
  const std::string text = FixedDecimal(rounded, shape.maxDecimals);
  const size_t dot = text.find('.');
  std::string integer = text.substr(0, dot);
  std::string decimals = dot == std::string::npos ? "" : text.substr(dot + 1);
  while (static_cast<int>(decimals.size()) > shape.minDecimals && decimals.back() == '0') decimals.pop_back();
  // With no mandatory integer digit a lone zero disappears, so 0.5 as "#.0" prints ".5".
  if (integer == "0" && shape.minIntegerDigits == 0) integer.clear();
  while (static_cast<int>(integer.size()) < shape.minIntegerDigits) integer.insert(integer.begin(), '0');
  // Grouping must follow the zero padding, so that the padded digits are grouped too: 5 as "0,000"
  // becomes "0005", then "0,005".
  if (shape.grouped) integer = Group(integer);
  // The sign is tested after rounding, so -0.4 as "0" prints "0" and not "-0". It stands before
  // the prefix: -5 as "$0" prints "-$5".
  std::string out = (value < 0 && rounded != 0) ? "-" : "";
  out += shape.prefix + integer;
  if (!decimals.empty()) out += "." + decimals;
  return out + shape.suffix;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  NumberShape shape;
  if (!ParseStandard(pattern, shape)) shape = ParseCustom(pattern);
  return Shape(value, shape);
}

std::string FormatComposite(std::string_view composite, double value) {
  std::string out;
  size_t i = 0;
  auto fail = [&](std::string_view why) {
    log::Warning("Number format \"" + std::string(composite) + "\": " + std::string(why));
    // `i` still points at the opening brace of the bad item, so the copy starts there and the
    // output built so far is kept.
    out.append(composite.substr(i));
    return out;
  };
  while (i < composite.size()) {
    const char c = composite[i];
    if ((c == '{' || c == '}') && i + 1 < composite.size() && composite[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const size_t close = composite.find('}', i);
    if (close == std::string_view::npos) return fail("a brace is not closed");
    const std::string_view item = composite.substr(i + 1, close - i - 1);
    const size_t colon = item.find(':');
    if (item.substr(0, colon) != "0") return fail("only argument {0} exists");
    // "{0}" keeps significant decimals, while an empty pattern rounds to a whole number: 2.6 gives
    // "2.6" for "{0}" but "3" for "{0:}".
    out += colon == std::string_view::npos ? FormatNumber(value, "0.##############") : FormatNumber(value, item.substr(colon + 1));
    i = close + 1;
  }
  return out;
}

}  // namespace engine
