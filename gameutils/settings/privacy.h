#pragma once
// Privacy: one partner of the ad stack as the consent screen lists it (display name, web
// address of its privacy policy, whether it gets a button). The records are data
// (assets/Data/Partners.json): {"partners": [{"label": .., "link": .., "display": ..}, ...]}.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::GameUtils {

struct Privacy {
  std::string label;
  std::string link;
  bool display = true;
};

/// The records of a partner document, in order. A record that is not an object with a string
/// label and link (and, when present, a boolean display) is skipped with one log line naming
/// `source` and its index; a document without a "partners" array gives none, logged.
std::vector<Privacy> ReadPrivacies(const nlohmann::json& document, std::string_view source);

}  // namespace Orvane::GameUtils
