#pragma once
// Short dates as the services store them (the first day of use): the "d" pattern of the
// en-US culture, M/d/yyyy without leading zeros ("3/7/2025"). The culture is fixed so that
// a stored day always reads back, whatever the device's language.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::GameUtils {

/// "M/d/yyyy" of `day`.
std::string FormatShortDate(std::chrono::sys_days day);
/// The day written as "M/d/yyyy"; nullopt for anything else (not a date, out of range).
std::optional<std::chrono::sys_days> ParseShortDate(std::string_view text);

}  // namespace Orvane::GameUtils
