/*
 * Ties the rating prompt to the services' root, which supplies its clock, its store identifiers
 * and the RateBoxShow switch. Awake makes the prompt; until then the other methods do nothing or
 * report it hidden.
 */
#include "gameutils/settings/rate_manager.h"

#include <chrono>

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/root/ov_config.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/attribution/standin_io.h"
#include "sdk/core/sdk_settings.h"
#include "sdk/rating/rate_prompt.h"

namespace Orvane::GameUtils {

// Defined here, where RatePrompt is a complete type, because the header only declares it and the
// unique_ptr must be able to delete it.
RateManager::RateManager() = default;
RateManager::~RateManager() = default;

void RateManager::Awake() {
  BaseManager::Awake();
  engine::Engine& e = *engine();
  // Dates come from the root's clock, so a driven date reaches the package's conditions.
  auto clock = [root = engine::Ref<OVManager>(ovManager())] {
    // The root is tested at every call, with the system clock as fallback once it is gone.
    return root ? root->Now() : std::chrono::system_clock::now();
  };
  const auto settings = sdk::SdkSettings::Load(e.resources());
  _prompt = std::make_unique<sdk::RatePrompt>(
      e, sdk::RatePromptSettings::FromJson(settings->Section("rating"), sdk::SdkSettings::ASSET_PATH),
      sdk::WriteTo(std::make_shared<sdk::SdkJournal>(e), "rating"), clock);
}

void RateManager::Start() {
  // A true RateBoxShow also proves that the root and its configuration exist, which the next line
  // relies on.
  if (!RateBoxShow() || !_prompt) return;
  _prompt->SetStoreIds(ovManager()->ovConfig->appleId, engine()->device().packageId);
}

bool RateManager::IsShow() const { return _prompt && _prompt->IsPopupShown(); }

void RateManager::OnGameFinished(bool levelComplete) {
  if (RateBoxShow() && levelComplete) Show(false);
}

// Does not consult RateBoxShow; only OnGameFinished applies that switch.
void RateManager::Show(bool force) {
  if (!_prompt) return;
  if (force) {
    _prompt->ForceShowPopup();
  } else {
    _prompt->ShowPopup();
  }
}

bool RateManager::RateBoxShow() const {
  const OVManager* root = ovManager();
  return root && root->ovConfig && root->ovConfig->RateBoxShow;
}

void RateManager::Register(engine::ComponentRegistry& registry) { registry.Register<RateManager>("RateManager"); }

}  // namespace Orvane::GameUtils
