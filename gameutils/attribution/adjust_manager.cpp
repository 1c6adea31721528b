#include "gameutils/attribution/adjust_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/attribution/adjust_sdk.h"
#include "sdk/attribution/section_reader.h"

namespace Orvane::GameUtils {

AdjustManager::AdjustManager() = default;
AdjustManager::~AdjustManager() = default;

void AdjustManager::Init() {
  const OVConfig* config = ovManager() ? ovManager()->ovConfig.get() : nullptr;
  if (!config || config->MmpAdjustAppToken.empty()) {
    engine::log::Warning(MISSING_TOKEN);
    return;
  }
  if (_adjust) return;
  const nlohmann::json section = sdk::LoadSdkSection(engine()->resources(), "attribution");
  _adjust = std::make_unique<sdk::AdjustSdk>(
      sdk::AdjustSettings::FromJson(section.value("adjust", nlohmann::json::object()), sdk::SDK_SETTINGS_PATH),
      sdk::AdjustSdk::Journal{});
  _adjust->Start({.appToken = config->MmpAdjustAppToken,
                  .environment = sdk::AdjustEnvironment::Production,
                  .logLevel = sdk::AdjustLogLevel::Suppress,
                  .deferredDeeplinkCallback = {}});
}

void AdjustManager::Register(engine::ComponentRegistry& registry) { registry.Register<AdjustManager>("AdjustManager"); }

}  // namespace Orvane::GameUtils
