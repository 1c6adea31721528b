#pragma once
// AdData: the analytics record of one ad revenue report, as the session document carries it
// in "ads_interstitial", "ads_rewarded" and "ads_banner". The ad manager fills it from the ad
// SDK's report; ToJson writes the members in the document's order.

#include <nlohmann/json.hpp>
#include <string>

namespace Orvane::GameUtils {

struct AdData {
  float revenue = 0;
  std::string country_code;
  std::string network_name;
  std::string ad_unit_id;
  std::string network_placement;
  std::string placement;
  std::string creative_id;

  /// {"revenue", "country_code", "network_name", "ad_unit_id", "network_placement",
  /// "placement", "creative_id"} in that order.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace Orvane::GameUtils
