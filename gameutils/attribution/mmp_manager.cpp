#include "gameutils/attribution/mmp_manager.h"

#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "gameutils/analytics/analytics_manager.h"
#include "gameutils/attribution/adjust_manager.h"
#include "gameutils/attribution/tenjin_manager.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void MmpManager::Awake() {
  BaseManager::Awake();
  const OVConfig* config = ovManager() ? ovManager()->ovConfig.get() : nullptr;
  if (!config) {
    ShareAttributionWithAnalytics();
    return;
  }
  if (config->MmpAdjust && adjustManager) _mmps.emplace_back(adjustManager.Get());
  if (config->MmpTenjin && tenjinManager) _mmps.emplace_back(tenjinManager.Get());
  ShareAttributionWithAnalytics();
}

// Every session carries the second SDK's record, active or not, so it is handed over here,
// at creation, rather than when that SDK's (possibly inactive) manager wakes.
void MmpManager::ShareAttributionWithAnalytics() const {
  // Checked: the analytics slot may hold another receiver of game reports.
  auto* analytics = ovManager() ? dynamic_cast<AnalyticsManager*>(ovManager()->ManagerIn(ManagerSlot::Analytics)) : nullptr;
  if (analytics && tenjinManager) analytics->SetTenjinData(tenjinManager->tenjinData);
}

void MmpManager::Init() {
  for (const engine::Ref<MmpBaseManager>& mmp : _mmps) {
    if (!mmp) continue;
    mmp->gameObject().SetActive(true);
    if (mmp) mmp->Init();
  }
  _started = true;
  OnMmpsInit.Raise();
}

void MmpManager::SendEvent(const std::string& eventName) {
  if (ovManager() && !ovManager()->HasAnalyticsConsent()) return;
  for (const engine::Ref<MmpBaseManager>& mmp : _mmps)
    if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (const engine::Ref<MmpBaseManager>& mmp : _mmps)
    if (mmp) mmp->SetConsent(consent);
}

void MmpManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<MmpManager>("MmpManager")
      .Field("adjustManager", &MmpManager::adjustManager)
      .Field("tenjinManager", &MmpManager::tenjinManager);
}

}  // namespace Orvane::GameUtils
