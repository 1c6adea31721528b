#include "sdk/attribution/section_reader.h"

#include "engine/resources/json_asset.h"
#include "engine/resources/resources.h"

namespace sdk {

nlohmann::json LoadSdkSection(engine::Resources& resources, std::string_view sdkName) {
  const auto asset = resources.Load<engine::JsonAsset>(SDK_SETTINGS_PATH);
  if (!asset || !asset->document.is_object()) return nlohmann::json::object();
  const auto section = asset->document.find(std::string(sdkName));
  return section != asset->document.end() && section->is_object() ? *section : nlohmann::json::object();
}

}  // namespace sdk
