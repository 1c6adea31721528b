/*
 * Sends every kind of haptic down one path: the public method puts its kind in front of the
 * caller's key, _VibrationCheck tests the switches and that key's window, and _Vibration opens a
 * new window and plays. The windows share one map from prefixed key to the game time at which the
 * key is free again.
 */
#include "gameutils/sound/vibration_manager.h"

#include "engine/engine.h"
#include "engine/resources/field_registry.h"
#include "gameutils/data/ov_data_manager.h"
#include "gameutils/root/ov_manager.h"
#include "sdk/core/sdk_settings.h"

namespace Orvane::GameUtils {

void VibrationManager::Awake() {
  BaseManager::Awake();
  // Without an engine _haptics stays null, and _Vibration then skips the play.
  if (engine::Engine* e = engine())
    _haptics = std::make_unique<sdk::Haptics>(*e, *sdk::SdkSettings::Load(e->resources()));
}

double VibrationManager::Now() const { return engine() ? engine()->time().time() : 0.0; }

bool VibrationManager::Allowed() const {
  const OVManager* root = ovManager();
  if (!root || !root->ovConfig || !root->ovConfig->Vibration) return false;
  const OVDataManager* store = root->dataManager();
  return store && store->GetVibration();
}

// A refused request returns before the map is written, so repeats do not lengthen the window. With
// delta 0.05, a haptic at 5.00 drops a request at 5.04 and lets one at 5.06 through.
void VibrationManager::_VibrationCheck(HapticType kind, float delta, const std::string& key) {
  if (!Allowed()) return;
  if (auto it = _vibrations.find(key); it != _vibrations.end() && Now() < it->second) return;
  _Vibration(kind, delta, key);
}

void VibrationManager::_Vibration(HapticType kind, float delta, const std::string& key) {
  _vibrations[key] = Now() + delta;
  if (_haptics) _haptics->Play(kind);
}

// The prefix keeps the kinds apart: SoftImpact and LightImpact with the same key use separate
// windows.
void VibrationManager::SoftImpact(float delta, const std::string& key) {
  _VibrationCheck(HapticType::SoftImpact, delta, "SoftImpact-" + key);
}
void VibrationManager::LightImpact(float delta, const std::string& key) {
  _VibrationCheck(HapticType::LightImpact, delta, "LightImpact-" + key);
}
void VibrationManager::MediumImpact(float delta, const std::string& key) {
  _VibrationCheck(HapticType::MediumImpact, delta, "MediumImpact-" + key);
}
void VibrationManager::HeavyImpact(float delta, const std::string& key) {
  _VibrationCheck(HapticType::HeavyImpact, delta, "HeavyImpact-" + key);
}
void VibrationManager::RigidImpact(float delta, const std::string& key) {
  _VibrationCheck(HapticType::RigidImpact, delta, "RigidImpact-" + key);
}
void VibrationManager::Failure(float delta, const std::string& key) {
  _VibrationCheck(HapticType::Failure, delta, "Failure-" + key);
}
void VibrationManager::Selection(float delta, const std::string& key) {
  _VibrationCheck(HapticType::Selection, delta, "Selection-" + key);
}
void VibrationManager::Success(float delta, const std::string& key) {
  _VibrationCheck(HapticType::Success, delta, "Success-" + key);
}
void VibrationManager::Warning(float delta, const std::string& key) {
  _VibrationCheck(HapticType::Warning, delta, "Warning-" + key);
}

// Both bounds are exclusive: 0.66f itself gives medium and 0.33f gives light. The window belongs
// to the chosen kind, so with one key an impact of 0.5 does not block a following 0.9, but a
// direct HeavyImpact with that key does.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
  if (impact > 0.66f) {
    HeavyImpact(delta, key);
  } else if (impact > 0.33f) {
    MediumImpact(delta, key);
  } else {
    LightImpact(delta, key);
  }
}

void VibrationManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<VibrationManager>("VibrationManager");
}

}  // namespace Orvane::GameUtils
