#include "gameutils/root/run_configuration.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/resources/field_registry.h"
#include "engine/resources/outside_json.h"
#include "engine/resources/resources.h"
#include "gameutils/root/root_registration.h"
#include "sdk/ads/ad_mediation_settings.h"

namespace Orvane::GameUtils {

namespace {
bool ReadOverlay(const std::string& file, nlohmann::json& overlay, std::string& error) {
  std::string why;
  if (!engine::ReadOutsideJsonFile(file, overlay, why)) {
    error = "--config: " + why;
    return false;
  }
  if (!overlay.is_object()) {
    error = "--config: " + file + " must hold a JSON object";
    return false;
  }
  return true;
}
}  // namespace

bool LayOverRunConfiguration(RunConfiguration& run, const nlohmann::json& overlay, std::string& error) {
  nlohmann::json services = overlay;
  nlohmann::json sdk;
  if (const auto it = services.find("sdk"); it != services.end()) {
    sdk = std::move(*it);
    services.erase("sdk");
  }
  // Both parts are checked on copies first, so a fault leaves the whole run as loaded.
  OVConfig laidServices = run.services ? *run.services : OVConfig{};
  sdk::SdkSettings laidSdk = *run.sdk;
  if (!services.empty()) {
    if (!run.services) {
      error = std::string("the game has no configuration asset ") + OVConfig::ASSET_PATH + " to change";
      return false;
    }
    if (!laidServices.Overlay(services, error)) return false;
  }
  if (!sdk.is_null() && !laidSdk.Overlay(sdk, error)) return false;
  // The ads stand-in's reader also knows its ranges and its optional members (a null in the
  // asset takes any kind in the overlay): what it would refuse at start-up stops the run here.
  if (sdk.is_object() && sdk.contains("ads")) {
    sdk::AdMediationSettings ads;
    if (!sdk::AdMediationSettings::Read(laidSdk.Section("ads"), ads, error)) return false;
  }
  if (run.services) *run.services = std::move(laidServices);
  *run.sdk = std::move(laidSdk);
  return true;
}

bool ForceTesterSample(RunConfiguration& run, const std::string& sample, std::string& error) {
  const std::string_view wanted = engine::TrimmedText(sample);
  std::vector<std::string> names;
  if (run.services && !run.services->ABSamples.empty()) {
    names.emplace_back("control");
    for (const std::string& name : run.services->ABSamples) names.emplace_back(engine::TrimmedText(name));
  }
  if (std::find(names.begin(), names.end(), wanted) != names.end()) {
    run.services->ABTesterSample = std::string(wanted);
    engine::log::Info("[AB Testing] : the tester's sample for this run is " + std::string(wanted));
    return true;
  }
  std::string known;
  for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
  error = "--sample " + sample + ": " +
          (names.empty() ? std::string("this game declares no AB samples") : "the samples of this game are " + known);
  return false;
}

namespace {
// Both assets with `overlayFile` (read into `overlay`) laid over them; nothing is logged.
std::optional<RunConfiguration> LoadAndLayOver(engine::Resources& resources, const std::string& overlayFile,
                                               nlohmann::json& overlay, std::string& error) {
  RunConfiguration run{OVConfig::Create(resources), sdk::SdkSettings::Load(resources)};
  if (overlayFile.empty()) return run;
  if (!ReadOverlay(overlayFile, overlay, error)) return std::nullopt;
  if (!LayOverRunConfiguration(run, overlay, error)) {
    error = "--config " + overlayFile + ": " + error;
    return std::nullopt;
  }
  return run;
}
}  // namespace

std::optional<RunConfiguration> LoadRunConfiguration(engine::Resources& resources, const std::string& overlayFile,
                                                     std::string& error) {
  nlohmann::json overlay;
  auto run = LoadAndLayOver(resources, overlayFile, overlay, error);
  if (!run || overlayFile.empty()) return run;
  // Names only: the values may be keys.
  std::string names;
  for (const auto& [name, value] : overlay.items()) names += (names.empty() ? "" : ", ") + name;
  engine::log::Info("[GameUtils][CONFIG] " + overlayFile + " laid over the configuration: " + names);
  return run;
}

bool CheckRunConfiguration(const std::string& assetsRoot, const std::string& overlayFile, std::string& error) {
  if (overlayFile.empty()) return true;
  // The configuration assets hold no prefab, so no component type needs to be known.
  const engine::ComponentRegistry noComponents;
  engine::Resources resources(assetsRoot, noComponents);
  RegisterServicesAssetLoaders(resources);
  nlohmann::json overlay;
  return LoadAndLayOver(resources, overlayFile, overlay, error).has_value();
}

}  // namespace Orvane::GameUtils
