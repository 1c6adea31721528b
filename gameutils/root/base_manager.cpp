#include "gameutils/root/base_manager.h"

#include "engine/scene/scene.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void BaseManager::Awake() {
  if (OVMANAGER) return;
  engine::Scene* s = scene();
  if (!s) return;
  // The cross-promotion player (Ads) is looked for here too, on the same roots, once that
  // manager exists; until then CROSSPROMO stays empty, as in a scene without one.
  for (const auto& root : s->roots()) {
    if (root->isDestroying()) continue;
    if (OVManager* found = root->GetComponentInChildren<OVManager>(true); found && found->IsAlive()) OVMANAGER = found;
    if (OVMANAGER) return;
  }
}

void BaseManager::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Orvane::GameUtils
