#include "engine/resources/json_asset.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest already names
// the line and column.
std::string WithoutExceptionId(const char* what) {
  std::string_view s = what;
  if (auto end = s.find("] "); !s.empty() && s[0] == '[' && end != std::string_view::npos) s.remove_prefix(end + 2);
  return std::string(s);
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = "/: " + WithoutExceptionId(e.what());
  }
  return false;
}

}  // namespace engine
