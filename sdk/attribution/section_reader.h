#pragma once
// Reading a stand-in's settings section: a member of the right type replaces the default, a
// missing one keeps it, and one of the wrong type keeps it with one log line naming the SDK,
// the section's source and the member. Shared by the attribution, social and rating stand-ins.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace sdk {

template <class T>
void ReadSectionMember(const nlohmann::json& section, const char* name, T& out, std::string_view sdkName,
                       std::string_view source) {
  if (!section.is_object()) return;
  const auto it = section.find(name);
  if (it == section.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::log::Error("[" + std::string(sdkName) + "] " + std::string(source) + ": " + name +
                       " has the wrong type; default kept");
  }
}

}  // namespace sdk
