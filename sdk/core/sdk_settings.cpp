#include "sdk/core/sdk_settings.h"

#include "engine/resources/json_asset.h"
#include "engine/resources/resources.h"
#include "sdk/core/json_overlay.h"

namespace sdk {

namespace {
using Json = nlohmann::json;

// Section returns a reference, so its empty answer needs an object that outlives the call.
const Json& EmptyObject() {
  static const Json kEmpty = Json::object();
  return kEmpty;
}
}  // namespace

SdkSettings::SdkSettings(Json document) {
  if (document.is_object()) {
    _document = std::move(document);
  } else {
    // _document keeps its initial empty object here, so it is an object in either case.
    engine::log::Error("[SDK] settings: not a JSON object of sections; every stand-in uses its defaults");
  }
}

std::shared_ptr<SdkSettings> SdkSettings::Load(engine::Resources& resources) {
  if (auto settings = resources.Load<SdkSettings>(ASSET_PATH)) return settings;
  engine::log::Warning(std::string("[SDK] no settings asset ") + ASSET_PATH + "; every stand-in uses its defaults");
  // This fallback is a new object on each call, not one shared through the cache.
  return std::make_shared<SdkSettings>();
}

void SdkSettings::RegisterLoader(engine::Resources& resources) {
  resources.RegisterLoader<SdkSettings>(
      "SdkSettings", {".json"}, [](const engine::AssetFile& file, engine::Resources&, std::string& error) {
        Json document;
        // A null result with error filled in reports the failure, and Load then falls back to
        // empty settings.
        if (!engine::ParseJsonText(file.bytes, document, error)) return std::shared_ptr<SdkSettings>();
        if (!document.is_object()) {
          error = "the settings must be a JSON object of sections";
          return std::shared_ptr<SdkSettings>();
        }
        return std::make_shared<SdkSettings>(std::move(document));
      });
}

const Json& SdkSettings::Section(std::string_view sdk) const {
  const auto it = _document.find(sdk);
  return it != _document.end() && it->is_object() ? *it : EmptyObject();
}

// Walks one name per pass: "interstitial.fillRate" splits at index 12, steps into "interstitial",
// then looks up "fillRate" and ends with an empty path. An empty path gives the section itself.
// The pointer refers into the document, not to a copy.
const Json* SdkSettings::Find(std::string_view sdk, std::string_view path) const {
  const Json* node = &Section(sdk);
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    // A path that tries to go below a plain value, such as a number, counts as missing.
    if (!node->is_object()) return nullptr;
    const auto it = node->find(name);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return node;
}

void SdkSettings::ReportWrongKind(std::string_view sdk, std::string_view path) {
  engine::log::Warning("[SDK] settings " + std::string(sdk) + "." + std::string(path) +
                       " has the wrong kind of value; the stand-in's default is used");
}

// The current document decides what is allowed, so empty settings refuse any named section. An
// unknown field x in "ads" gives "unknown member config.sdk.ads.x".
bool SdkSettings::Overlay(const Json& overlay, std::string& error) {
  return LayJsonOver(_document, overlay, "config.sdk", error);
}

}  // namespace sdk
