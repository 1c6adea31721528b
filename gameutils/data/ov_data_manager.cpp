/*
 * Keeps the first-launch time and turns growing counters into attribution events. Increment stores
 * the new count, then CheckMmpEvent compares it with the milestones and passes a match to the
 * root's MmpManager.
 */
#include "gameutils/data/ov_data_manager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/saturating.h"
#include "engine/core/log.h"
#include "engine/resources/field_registry.h"
#include "gameutils/attribution/mmp_manager.h"
#include "gameutils/root/ov_manager.h"

namespace Orvane::GameUtils {

void OVDataManager::Awake() {
  ADataManager::Awake();
  // Written only when absent; otherwise each launch would restart the time measured by
  // GetDiffTimestamp.
  if (!HasKey(TIMESTAMP)) SetInt(TIMESTAMP, GetTimestamp());
}

int OVDataManager::GetTimestamp() const {
  const auto now = ovManager() ? ovManager()->Now() : std::chrono::system_clock::now();
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Stored as a 32-bit integer entry, as earlier versions of the store did.
  return static_cast<int>(millis / 1000);
}

// Negative when the clock has been set back to before the stored time.
int OVDataManager::GetDiffTimestamp() const { return GetTimestamp() - GetInt(TIMESTAMP, 0); }

void OVDataManager::Increment(const char* key, const std::vector<int>& milestones, const std::string& endString) {
  const int value = engine::CountIncremented(GetInt(key, 0));
  // Stored before the milestone check, so the count is kept even when no event can be sent.
  SetInt(key, value);
  CheckMmpEvent(value, milestones, endString);
}

void OVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString) {
  // Only an exact match sends: with the default level milestones, 5 gives "5_level_played" and 6
  // gives nothing. List order and duplicates make no difference.
  if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
  const std::string eventName = std::to_string(value) + endString;
  OVManager* root = ovManager();
  MmpManager* mmp = root ? root->mmpManager() : nullptr;
  if (!mmp) {
    engine::log::Error("[GameUtils] OVDataManager : no MmpManager on the root; " + eventName + " is not sent");
    return;
  }
  mmp->SendEvent(eventName);
}

void OVDataManager::Register(engine::ComponentRegistry& registry) {
  registry.Register<OVDataManager>("OVDataManager")
      .Field("interstitialsWatchedMilestones", &OVDataManager::interstitialsWatchedMilestones)
      .Field("rewardedsWatchedMilestones", &OVDataManager::rewardedsWatchedMilestones)
      .Field("levelPlayedMilestones", &OVDataManager::levelPlayedMilestones);
}

}  // namespace Orvane::GameUtils
