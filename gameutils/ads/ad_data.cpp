#include "gameutils/ads/ad_data.h"

namespace Orvane::GameUtils {

nlohmann::ordered_json AdData::ToJson() const {
  nlohmann::ordered_json j;
  j["revenue"] = revenue;
  j["country_code"] = country_code;
  j["network_name"] = network_name;
  j["ad_unit_id"] = ad_unit_id;
  j["network_placement"] = network_placement;
  j["placement"] = placement;
  j["creative_id"] = creative_id;
  return j;
}

}  // namespace Orvane::GameUtils
