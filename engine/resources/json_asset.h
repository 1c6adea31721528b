#pragma once
// JsonAsset: a parsed JSON resource file (configuration, tables, controllers), and the one
// place where resource JSON is parsed, so every parse error reads the same way.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct JsonAsset {
  std::string name;
  nlohmann::json document;
};

/// Parses `text` into `out`; false with `error` set to "/: parse error at line L, column C:
/// <reason>" when it is not JSON. Never throws.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace engine
