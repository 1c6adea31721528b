#include "game/util/json_utility_array.h"

#include "engine/core/log.h"

namespace Orvane::JsonUtilityArray::detail {

engine::Json ParseEnvelope(std::string_view str) {
  const std::string wrapped = "{\"data\":" + std::string(str) + "}";
  return engine::Json::parse(wrapped, nullptr, /*allow_exceptions=*/false);
}

void LogBadArray(std::string_view str, std::string_view why) {
  // Long texts are cut so that one bad document stays one readable line.
  constexpr size_t kShown = 80;
  const std::string shown = str.size() > kShown ? std::string(str.substr(0, kShown)) + "…" : std::string(str);
  engine::log::Error("JsonUtilityArray: " + std::string(why) + " in " + shown);
}

std::string StripEnvelope(const std::string& envelopeText) {
  constexpr size_t kPrefix = 8;  // {"data":
  // Relies on compact text without spaces: {"data":[1,2]} has 14 characters, so 14 - 8 - 1 = 5
  // remain, [1,2].
  return envelopeText.substr(kPrefix, envelopeText.size() - kPrefix - 1);
}

}  // namespace Orvane::JsonUtilityArray::detail
