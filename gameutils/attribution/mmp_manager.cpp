#include "gameutils/attribution/mmp_manager.h"

#include "engine/resources/field_registry.h"
#include "engine/scene/game_object.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void MmpManager::Awake() {
  BaseManager::Awake();
  engine::GameObject& holder = ovManager() ? ovManager()->gameObject() : gameObject();
  for (MmpBaseManager* mmp : holder.GetComponentsInChildren<MmpBaseManager>(true)) _mmps.emplace_back(mmp);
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
  for (const engine::Ref<MmpBaseManager>& mmp : _mmps)
    if (mmp) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (const engine::Ref<MmpBaseManager>& mmp : _mmps)
    if (mmp) mmp->SetConsent(consent);
}

void MmpManager::Register(engine::ComponentRegistry& registry) { registry.Register<MmpManager>("MmpManager"); }

}  // namespace Orvane::GameUtils
