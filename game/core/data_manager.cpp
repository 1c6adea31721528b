/*
 * Reads and writes the player's progress through the keyed integers, strings and flags of the base
 * store. Numeric getters correct what they read, and the level steps start from GetLevel, so a bad
 * stored value is repaired by the next step instead of being carried on.
 */
#include "game/core/data_manager.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "engine/resources/field_registry.h"

namespace Orvane {

void DataManager::Awake() {
  ADataManager::Awake();
  SetDataManager(this);
}

int DataManager::GetLevel() const { return std::max(GetInt(LEVEL, DEFAULT_LEVEL), DEFAULT_LEVEL); }

int DataManager::NextLevel() {
  // Saturating, because a plain + 1 at the int maximum would overflow, which is undefined for
  // signed integers.
  const int next = engine::SaturatingAdd(GetLevel(), 1);
  SetInt(LEVEL, next);
  return next;
}

int DataManager::PrevLevel() {
  // At level 1 the subtraction gives 0, which is raised back to 1 before it is stored.
  const int previous = std::max(GetLevel() - 1, DEFAULT_LEVEL);
  SetInt(LEVEL, previous);
  return previous;
}

std::string DataManager::GetPseudo() const { return GetString(PSEUDO, "Player"); }
void DataManager::SetPseudo(std::string pseudo) { SetString(PSEUDO, std::move(pseudo)); }

int DataManager::GetNumCharacter() const { return GetInt(NUMCHARACTER, -1); }
void DataManager::SetNumCharacter(int num) { SetInt(NUMCHARACTER, num); }

void DataManager::UnlockNumCharacter(int num) { SetInt(NUMCHARACTER + std::to_string(num), 1); }

bool DataManager::IsUnlockNumCharacter(int num) {
  // This write makes the query non-const: character 0 gets its flag before the lookup. Character
  // 3's flag has the key NUMCHARACTER3.
  UnlockNumCharacter(0);
  return GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}

void DataManager::SetSkinBoughtStatus(const std::string& skinID) { SetBool(skinID, true); }
bool DataManager::GetSkinBoughtStatus(const std::string& skinID) const { return GetBool(skinID, false); }
void DataManager::SetUnlockedSkill(const std::string& skillID) { SetBool(skillID, true); }
bool DataManager::GetUnlockedSkill(const std::string& skillID) const { return GetBool(skillID, false); }

void DataManager::SetCurrentUnlockPercentage(int percentage) {
  SetInt(CURRENT_PERCENTAGE, std::clamp(percentage, 0, 100));
}
int DataManager::GetCurrentUnlockPercentage() const { return std::clamp(GetInt(CURRENT_PERCENTAGE, 0), 0, 100); }

void DataManager::Register(engine::ComponentRegistry& registry) { registry.Register<DataManager>("DataManager"); }

}  // namespace Orvane
