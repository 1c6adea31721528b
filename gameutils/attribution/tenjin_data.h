#pragma once
// TenjinData: what the second attribution SDK told this install about how it was acquired
// (its deferred-deep-link answer). Every analytics session carries it as its "tenjin"
// record; the strings stay null until the SDK delivers them.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Orvane::GameUtils {

struct TenjinData {
  bool is_init = false;
  std::optional<std::string> advertising_id;
  std::optional<std::string> ad_network;
  std::optional<std::string> campaign_id;
  std::optional<std::string> campaign_name;
  std::optional<std::string> site_id;
  std::optional<std::string> referrer;
  std::optional<std::string> deferred_deeplink_url;
  bool clicked_tenjin_link = false;
  bool is_first_session = false;

  /// The record with its members in declaration order; absent strings are null.
  nlohmann::ordered_json ToJson() const;
};

}  // namespace Orvane::GameUtils
