#pragma once
// Debug log categories of the publisher configuration (OVConfig::activeLogs). Every user
// compares the configured value for equality with one category, so a combination of two
// enables neither. Declared here because the resource loader base reads it too.

#include <array>
#include <utility>

#include "engine/resources/enum_names.h"

namespace Orvane {

enum class OVLogCategories : int { None = 0, GUResourceLoad = 1, GURequests = 2, ApplovinMax = 4 };

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::OVLogCategories> {
  static constexpr std::array values{
      std::pair{"None", Orvane::OVLogCategories::None},
      std::pair{"GUResourceLoad", Orvane::OVLogCategories::GUResourceLoad},
      std::pair{"GURequests", Orvane::OVLogCategories::GURequests},
      std::pair{"ApplovinMax", Orvane::OVLogCategories::ApplovinMax},
  };
};
