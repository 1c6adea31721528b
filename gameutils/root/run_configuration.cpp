#include "gameutils/root/run_configuration.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/json_asset.h"
#include "engine/resources/resources.h"
#include "sdk/ads/ad_mediation_settings.h"

namespace Orvane::GameUtils {

namespace {
bool ReadOverlay(const std::string& file, nlohmann::json& overlay, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "--config: cannot read " + file;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  if (!engine::ParseJsonText(text.str(), overlay, why)) {
    error = "--config: " + file + " is not JSON: " + why;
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
      error = std::string("--config: the game has no configuration asset ") + OVConfig::ASSET_PATH + " to change";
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

std::optional<RunConfiguration> LoadRunConfiguration(engine::Resources& resources, const std::string& overlayFile,
                                                     std::string& error) {
  RunConfiguration run{OVConfig::Create(resources), sdk::SdkSettings::Load(resources)};
  if (overlayFile.empty()) return run;
  nlohmann::json overlay;
  if (!ReadOverlay(overlayFile, overlay, error)) return std::nullopt;
  if (!LayOverRunConfiguration(run, overlay, error)) {
    error = "--config " + overlayFile + ": " + error;
    return std::nullopt;
  }
  // Names only: the values may be keys.
  std::string names;
  for (const auto& [name, value] : overlay.items()) names += (names.empty() ? "" : ", ") + name;
  engine::log::Info("[GameUtils][CONFIG] " + overlayFile + " laid over the configuration: " + names);
  return run;
}

}  // namespace Orvane::GameUtils
