/*
 * Turns calendar days into M/d/yyyy text and back. ParseShortDate lets ReadNumber eat the text
 * from the front, one number per call, then checks that the three make a real day.
 */
#include "gameutils/root/short_date.h"

#include <charconv>

namespace Orvane::GameUtils {

std::string FormatShortDate(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  return std::to_string(static_cast<unsigned>(ymd.month())) + "/" + std::to_string(static_cast<unsigned>(ymd.day())) +
         "/" + std::to_string(static_cast<int>(ymd.year()));
}

namespace {
// Reads digits up to `separator` (or the end when it is 0); false on anything else.
bool ReadNumber(std::string_view& text, char separator, int& out) {
  // "3/7/2025" gives 3 and leaves "7/2025"; the year's call has separator 0 and takes the whole
  // rest.
  const size_t end = separator ? text.find(separator) : text.size();
  if (end == std::string_view::npos || end == 0 || end > 4) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, out);
  // The number must fill its part: in "202x" the scan stops before the end, so the text is
  // refused.
  if (ec != std::errc() || ptr != text.data() + end) return false;
  text.remove_prefix(separator ? end + 1 : end);
  return true;
}
}  // namespace

std::optional<std::chrono::sys_days> ParseShortDate(std::string_view text) {
  int month = 0, day = 0, year = 0;
  if (!ReadNumber(text, '/', month) || !ReadNumber(text, '/', day) || !ReadNumber(text, 0, year)) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // "2/30/2025" has three readable numbers but is refused here.
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days(ymd);
}

}  // namespace Orvane::GameUtils
