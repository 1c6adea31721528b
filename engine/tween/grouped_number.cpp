#include "engine/tween/grouped_number.h"

#include <algorithm>

namespace engine {

std::string FormatGroupedNumber(std::int64_t value, int minDigits) {
  // Work on the magnitude as unsigned so that the most negative value does not overflow.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  while (static_cast<int>(digits.size()) < std::min(minDigits, 19)) digits.push_back('0');

  std::string out;
  if (value < 0) out.push_back('-');
  for (size_t i = digits.size(); i-- > 0;) {
    out.push_back(digits[i]);
    if (i > 0 && i % 3 == 0) out.push_back(',');
  }
  return out;
}

}  // namespace engine
