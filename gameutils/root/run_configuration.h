#pragma once
// RunConfiguration: the publisher configuration ("OVConfigData") and the SDK stand-ins'
// settings ("sdk/settings") for one run, with the command line's overlay laid on them
// (`splash-rider --config FILE`). The overlay is one JSON object: each member replaces the
// configuration field of the same name, and a member "sdk" is laid over the stand-ins'
// settings the same way, section by section (sdk/core/json_overlay.h).
//
// The program loads it once, before any scene, and keeps it for the whole run: Resources
// shares a loaded asset with everyone who loads it while it is alive, so the services' root
// and the stand-ins all see the overlaid values. Needs the services' asset loaders
// (root_registration.h).

#include <memory>
#include <optional>
#include <string>

#include "gameutils/root/ov_config.h"
#include "sdk/core/sdk_settings.h"

namespace engine {
class Resources;
}

namespace Orvane::GameUtils {

struct RunConfiguration {
  /// Null when the game has no configuration asset (logged by the loader).
  std::shared_ptr<OVConfig> services;
  /// Never null: empty settings when the asset is missing.
  std::shared_ptr<sdk::SdkSettings> sdk;
};

/// Loads both assets and, when `overlayFile` is not empty, lays it over them. nullopt with one
/// line in `error` when the file cannot be read, is not a JSON object or passes the limits of
/// outside JSON (engine/resources/outside_json.h), when a member is unknown or of the wrong
/// type, or when the ads stand-in would refuse its laid section (a value out of range, a
/// "seed" that is not a whole number); nothing is changed then.
std::optional<RunConfiguration> LoadRunConfiguration(engine::Resources& resources, const std::string& overlayFile,
                                                     std::string& error);

/// Makes `sample` (a name of the configuration's ABSamples, or "control") the player's sample
/// for this run in any build, without storing it (ABTesterSample). False with one line in
/// `error` when the configuration has no such sample; nothing is changed then.
bool ForceTesterSample(RunConfiguration& run, const std::string& sample, std::string& error);

/// Loads the configuration of the resource root `assetsRoot` on its own and lays
/// `overlayFile` over it, like LoadRunConfiguration, then forgets both: the command line's
/// overlay is checked before the program makes or writes anything. False with one line in
/// `error` when LoadRunConfiguration would fail.
bool CheckRunConfiguration(const std::string& assetsRoot, const std::string& overlayFile, std::string& error);

/// Lays an overlay document over `run` (the part of LoadRunConfiguration after reading).
bool LayOverRunConfiguration(RunConfiguration& run, const nlohmann::json& overlay, std::string& error);

}  // namespace Orvane::GameUtils
