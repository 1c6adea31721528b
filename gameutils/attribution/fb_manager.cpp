/*
 * Awake decides once whether the social SDK runs, and the other handlers do nothing if it stopped
 * early. Pauses go into the SDK through SetApplicationShown, while its completion and visibility
 * reports come back through the two callbacks given to Init.
 */
#include "gameutils/attribution/fb_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/attribution/standin_io.h"
#include "sdk/core/sdk_settings.h"
#include "sdk/social/social_sdk.h"

namespace Orvane::GameUtils {

FBManager::FBManager() = default;
FBManager::~FBManager() = default;

void FBManager::Awake() {
  BaseManager::Awake();
  const OVConfig* config = ovManager() ? ovManager()->ovConfig.get() : nullptr;
  // A missing root, a missing configuration and an empty id all end here, leaving _social null and
  // _isEnable false.
  if (!config || config->FbAppId.empty()) {
    OVConfig::LogWarning(NOT_INIT);
    return;
  }
  // Set before either path to InitCallback, which returns at once while this is false.
  _isEnable = true;
  const auto settings = sdk::SdkSettings::Load(engine()->resources());
  _social = std::make_unique<sdk::SocialSdk>(sdk::SocialSettings::FromJson(settings->Section("social"), sdk::SdkSettings::ASSET_PATH),
                                             sdk::WriteTo(std::make_shared<sdk::SdkJournal>(*engine()), "social"));
  // An SDK that is already initialised needs no second Init, so the activation is reported
  // directly.
  if (_social->IsInitialized()) {
    InitCallback();
    return;
  }
  // The callbacks hold a Ref rather than this and test it on each call, so one that finds the
  // manager gone is dropped.
  const engine::Ref<FBManager> self(this);
  _social->Init(
      config->FbAppId,
      [self] {
        if (FBManager* manager = self.Get()) manager->InitCallback();
      },
      [self](bool isGameShown) {
        if (FBManager* manager = self.Get()) manager->OnHideApp(isGameShown);
      });
}

void FBManager::OnApplicationPause(bool paused) {
  if (_social) _social->SetApplicationShown(!paused);
}

void FBManager::InitCallback() {
  if (!_isEnable || !_social) return;
  if (_social->IsInitialized()) {
    _social->ActivateApp();
  } else {
    engine::log::Info(INIT_FAILED);
  }
}

// A hold rather than a scale: shown again, the game runs at its own pace (0.1 in a slow-motion
// finale), or stays still while a full-screen ad still holds it.
void FBManager::OnHideApp(bool isGameShown) {
  if (!_isEnable) return;
  engine::Time& time = engine()->time();
  if (isGameShown) {
    time.Release(engine::TimeHold::ApplicationHidden);
  } else {
    time.Hold(engine::TimeHold::ApplicationHidden);
  }
}

void FBManager::Register(engine::ComponentRegistry& registry) { registry.Register<FBManager>("FBManager"); }

}  // namespace Orvane::GameUtils
