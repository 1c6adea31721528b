/*
 * Switches one screen on or off by the network state and the player's ads setting. Awake hides it,
 * and CheckInternet then sets it afresh on each call, keeping no state beyond the canvas itself.
 */
#include "gameutils/settings/no_internet_manager.h"

#include "engine/engine.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void NoInternetManager::Awake() {
  BaseManager::Awake();
  if (canvas) canvas->SetActive(false);
}

void NoInternetManager::CheckInternet() {
  if (!canvas) return;
  if (engine()->reachability().IsReachable()) {
    canvas->SetActive(false);
    return;
  }
  const OVDataManager* data = ovManager() ? ovManager()->dataManager() : nullptr;
  // Without the data store the default applies: ads enabled.
  canvas->SetActive(data ? data->GetAdsShow() : true);
}

// Tests the canvas's own flag, whatever its parents' state.
bool NoInternetManager::IsShown() const { return canvas && canvas->activeSelf(); }

void NoInternetManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<NoInternetManager>("NoInternetManager").Field("canvas", &NoInternetManager::canvas);
}

}  // namespace Orvane::GameUtils
