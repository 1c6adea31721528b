#pragma once
// Colours written as HTML writes them, for colours kept in strings (configuration, rich text).

#include <string_view>

#include "engine/math/vec.h"

namespace Orvane::OvStringExtensions {

/// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case), or a colour name in any case: the
/// 16 HTML names (black, silver, gray, white, maroon, red, purple, fuchsia, green, lime,
/// olive, yellow, navy, blue, teal, aqua) and grey, cyan, magenta, orange. Anything else
/// gives transparent black (0, 0, 0, 0).
engine::Color ToColor(std::string_view that);

}  // namespace Orvane::OvStringExtensions
