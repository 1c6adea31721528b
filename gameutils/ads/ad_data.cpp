#include "gameutils/ads/ad_data.h"

#include <charconv>
#include <cstdlib>

namespace Orvane::GameUtils {

nlohmann::ordered_json AdData::ToJson() const {
  nlohmann::ordered_json j;
  // The shortest text that reads back as the same float (0.0375, not 0.03750000149011612).
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, revenue).ptr;
  *end = '\0';
  j["revenue"] = std::strtod(text, nullptr);
  j["country_code"] = country_code;
  j["network_name"] = network_name;
  j["ad_unit_id"] = ad_unit_id;
  j["network_placement"] = network_placement;
  j["placement"] = placement;
  j["creative_id"] = creative_id;
  return j;
}

}  // namespace Orvane::GameUtils
