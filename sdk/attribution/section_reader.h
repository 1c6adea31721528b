#pragma once
// Reading a stand-in's settings section: a member of the right type replaces the default, a
// missing one keeps it, and one of the wrong type keeps it with one log line naming the SDK,
// the section's source and the member. Shared by the attribution, social and rating stand-ins.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
class Resources;
}

namespace sdk {

/// Resource path of the stand-ins' settings: one object per stand-in, named after its folder.
inline constexpr const char* SDK_SETTINGS_PATH = "sdk/settings";

/// The section `sdkName` of the settings asset loaded through `resources`; an empty object
/// when the asset or the section is missing (the stand-in's defaults apply).
nlohmann::json LoadSdkSection(engine::Resources& resources, std::string_view sdkName);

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
