/*
 * Chooses where preferences are kept: a SQLite file in the data folder, or memory when the path is
 * empty or opening fails, so the caller gets a store either way.
 */
#include "engine/prefs/preference_store.h"

#include "engine/core/log.h"
#include "engine/prefs/memory_store.h"
#include "engine/backends/desktop/sqlite_store.h"

namespace engine {

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return std::make_unique<MemoryStore>();
  std::string error;
  if (auto store = SqliteStore::Open({.path = dataFolder / kPreferenceFileName}, error)) return store;
  log::Error("preferences: " + error + "; this run keeps preferences in memory only");
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
