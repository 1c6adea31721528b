/*
 * Keeps a store's values in the engine's Preferences, each under a key made from the store's
 * prefix, the caller's name and the store's version. The typed accessors go through GetKey and
 * Prefs, so they need a running engine.
 */
#include "bases/a_data_manager.h"


#include "engine/core/check.h"
#include "engine/engine.h"

namespace Orvane {

engine::Preferences& ADataManager::Prefs() const {
  engine::Engine* e = engine();
  SR_ASSERT(e && "a data store lives in a scene run by an engine");
  return e->prefs();
}

// With prefix "save_", key "coins" and version 2 the result is "save_coins2". Changing the prefix
// or version makes values stored earlier unreachable through this store, without deleting them.
std::string ADataManager::GetKey(std::string_view key) const {
  return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) const { return Prefs().HasKey(GetKey(key)); }
void ADataManager::DeleteKey(std::string_view key) { Prefs().DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) {
  // No prefix or version is passed on, so the deletion is not limited to this store's keys.
  if (forceDeletion) Prefs().DeleteAll();
}

void ADataManager::ForceSave() { Prefs().Save(); }

int ADataManager::GetInt(std::string_view key, int defaultValue) const { return Prefs().GetInt(GetKey(key), defaultValue); }
void ADataManager::SetInt(std::string_view key, int value) { Prefs().SetInt(GetKey(key), value); }

bool ADataManager::GetBool(std::string_view key, bool defaultValue) const {
  // Bools are stored as 1 or 0; any other stored number reads as false.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

float ADataManager::GetFloat(std::string_view key, float defaultValue) const {
  return Prefs().GetFloat(GetKey(key), defaultValue);
}
void ADataManager::SetFloat(std::string_view key, float value) { Prefs().SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(std::string_view key, std::string value) const {
  return Prefs().GetString(GetKey(key), std::move(value));
}
void ADataManager::SetString(std::string_view key, std::string value) { Prefs().SetString(GetKey(key), std::move(value)); }

}  // namespace Orvane
