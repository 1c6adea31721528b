#include "gameutils/root/base_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

namespace {
BaseManager* FindCrossPromo(const engine::GameObject& root) {
  for (BaseManager* manager : root.GetComponentsInChildren<BaseManager>(true))
    if (manager->managerSlot() == ManagerSlot::CrossPromo) return manager;
  return nullptr;
}
}  // namespace

// Roots are searched in order up to the one holding the services' root, so the
// cross-promotion player is looked for once, by the first manager created.
void BaseManager::Awake() {
  if (OVMANAGER) return;
  engine::Scene* s = scene();
  if (!s) return;
  for (const auto& root : s->roots()) {
    if (root->isDestroying()) continue;
    if (OVManager* found = root->GetComponentInChildren<OVManager>(true); found && found->IsAlive()) OVMANAGER = found;
    if (!CROSSPROMO) CROSSPROMO = FindCrossPromo(*root);
    if (OVMANAGER) return;
  }
}

void BaseManager::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Orvane::GameUtils
