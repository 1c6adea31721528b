/*
 * Applies a batch straight to the map in memory, where the requested durability makes no
 * difference.
 */
#include "engine/prefs/memory_store.h"

namespace engine {

CommitResult MemoryStore::Commit(const PreferenceChanges& changes, Durability /*durability*/) {
  // Clearing must come first, or it would wipe this batch's own entries.
  if (changes.clearFirst) committed_.clear();
  for (const auto& [key, value] : changes.entries) {
    if (value) {
      committed_.insert_or_assign(key, *value);
    } else if (auto it = committed_.find(key); it != committed_.end()) {
      committed_.erase(it);
    }
  }
  return {};
}

}  // namespace engine
