/*
 * Starts the first attribution SDK from two sources: the application token comes from the
 * services' configuration, the other settings from the "adjust" object in the "attribution"
 * section of the SDK settings. Init both builds the SDK object, which this manager owns, and
 * starts it, so sdk() stays null until an Init finds a token.
 */
#include "gameutils/attribution/adjust_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/standin_io.h"
#include "sdk/core/sdk_settings.h"

namespace Orvane::GameUtils {

AdjustManager::AdjustManager() = default;
// Defined here, where AdjustSdk is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
AdjustManager::~AdjustManager() = default;

void AdjustManager::Init() {
  const OVConfig* config = ovManager() ? ovManager()->ovConfig.get() : nullptr;
  if (!config || config->MmpAdjustAppToken.empty()) {
    engine::log::Warning(MISSING_TOKEN);
    return;
  }
  // A repeated Init keeps the existing SDK rather than starting a second one.
  if (_adjust) return;
  const auto settings = sdk::SdkSettings::Load(engine()->resources());
  const nlohmann::json section = settings->Section("attribution").value("adjust", nlohmann::json::object());
  _adjust = std::make_unique<sdk::AdjustSdk>(sdk::AdjustSettings::FromJson(section, sdk::SdkSettings::ASSET_PATH),
                                             sdk::WriteTo(std::make_shared<sdk::SdkJournal>(*engine()), "attribution", "adjust."));
  _adjust->Start({.appToken = config->MmpAdjustAppToken,
                  .environment = sdk::AdjustEnvironment::Production,
                  .logLevel = sdk::AdjustLogLevel::Suppress,
                  .deferredDeeplinkCallback = {}});
}

void AdjustManager::Register(engine::ComponentRegistry& registry) { registry.Register<AdjustManager>("AdjustManager"); }

}  // namespace Orvane::GameUtils
