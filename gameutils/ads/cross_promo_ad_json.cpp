/*
 * Turns the service's answer text into an AdJson through a chain of checks that stops at the first
 * failure and leaves its phrase in `why`. ReadText and ReadWhole each fill one member;
 * ParseAdAnswer parses the text, checks the "data" envelope, reads the members and tests the video
 * address last.
 */
#include "gameutils/ads/cross_promo_ad_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/resources/outside_json.h"
#include "engine/web/web_address.h"

namespace Orvane::GameUtils {

namespace {
using Json = nlohmann::json;

bool ReadText(const Json& record, const char* name, std::string& out, std::string& why) {
  const auto it = record.find(name);
  // An absent or null member counts as success and leaves `out` untouched, so the AdJson default
  // stands.
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string()) return why = std::string(name) + " is not a string", false;
  out = it->get<std::string>();
  return true;
}

bool ReadWhole(const Json& record, const char* name, int& out, std::string& why) {
  const auto it = record.find(name);
  if (it == record.end() || it->is_null()) return true;
  // The stored JSON type decides, not the value: 5 passes, while 5.0 (a floating-point number) and
  // "5" are refused.
  if (!it->is_number_integer()) return why = std::string(name) + " is not a whole number", false;
  const auto value = it->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return why = std::string(name) + " is out of range", false;
  out = static_cast<int>(value);
  return true;
}
}  // namespace

std::optional<AdJson> ParseAdAnswer(std::string_view text, std::string& why) {
  Json answer;
  if (std::string parseError; !engine::ParseOutsideJson(text, answer, parseError))
    return why = "not JSON: " + parseError, std::nullopt;
  if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object())
    return why = "no \"data\" object", std::nullopt;
  const Json& record = answer["data"];
  AdJson ad;
  // The || chain stops at the first bad member, so `why` names that one.
  if (!ReadText(record, "game_key", ad.game_key, why) || !ReadWhole(record, "game_id", ad.game_id, why) ||
      !ReadWhole(record, "video_id", ad.video_id, why) || !ReadWhole(record, "device_id", ad.device_id, why) ||
      !ReadText(record, "link", ad.link, why) || !ReadText(record, "video", ad.video, why) ||
      !ReadText(record, "name", ad.name, why))
    return std::nullopt;
  if (ad.video.empty()) return why = "no video", std::nullopt;
  if (!engine::IsWebAddress(ad.video)) return why = "video is not an http(s) address", std::nullopt;
  return ad;
}

}  // namespace Orvane::GameUtils
