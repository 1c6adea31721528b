/*
 * Turns the install's attribution record into a JSON object. All ten members are written whether
 * or not the SDK has answered, so a reader finds the same keys every time.
 */
#include "gameutils/attribution/tenjin_data.h"

namespace Orvane::GameUtils {

namespace {
// Only an absent string becomes null; an empty one stays "", which keeps the two cases apart.
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}
}  // namespace

nlohmann::ordered_json TenjinData::ToJson() const {
  // ordered_json keeps insertion order, so moving a line below moves its member in the output.
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["is_init"] = is_init;
  record["advertising_id"] = TextOrNull(advertising_id);
  record["ad_network"] = TextOrNull(ad_network);
  record["campaign_id"] = TextOrNull(campaign_id);
  record["campaign_name"] = TextOrNull(campaign_name);
  record["site_id"] = TextOrNull(site_id);
  record["referrer"] = TextOrNull(referrer);
  record["deferred_deeplink_url"] = TextOrNull(deferred_deeplink_url);
  record["clicked_tenjin_link"] = clicked_tenjin_link;
  record["is_first_session"] = is_first_session;
  return record;
}

}  // namespace Orvane::GameUtils
