/*
 * Reads partner records from a JSON document into a list for the consent screen. A bad document
 * yields an empty list, while a bad record costs only itself: ReadPrivacy returns nothing for it,
 * and ReadPrivacies logs its index and goes on.
 */
#include "gameutils/settings/privacy.h"

#include <optional>

#include "engine/core/log.h"

namespace Orvane::GameUtils {

namespace {
using Json = nlohmann::json;

std::optional<Privacy> ReadPrivacy(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto label = record.find("label");
  const auto link = record.find("link");
  if (label == record.end() || !label->is_string() || link == record.end() || !link->is_string()) return std::nullopt;
  Privacy privacy{label->get<std::string>(), link->get<std::string>(), true};
  // An absent display leaves the button on, but one of another type, such as "no", drops the whole
  // record.
  if (const auto display = record.find("display"); display != record.end()) {
    if (!display->is_boolean()) return std::nullopt;
    privacy.display = display->get<bool>();
  }
  return privacy;
}
}  // namespace

std::vector<Privacy> ReadPrivacies(const Json& document, std::string_view source) {
  std::vector<Privacy> privacies;
  const auto partners = document.is_object() ? document.find("partners") : document.end();
  if (!document.is_object() || partners == document.end() || !partners->is_array()) {
    engine::log::Error("[GDPR] " + std::string(source) + ": no \"partners\" array; no partner is listed");
    return privacies;
  }
  // The logged index counts from 0 in the document's array, skipped records included.
  for (size_t i = 0; i < partners->size(); ++i) {
    if (auto privacy = ReadPrivacy((*partners)[i])) {
      privacies.push_back(std::move(*privacy));
    } else {
      engine::log::Error("[GDPR] " + std::string(source) + ": partner " + std::to_string(i) +
                         " needs a string label and link and a boolean display; skipped");
    }
  }
  return privacies;
}

}  // namespace Orvane::GameUtils
