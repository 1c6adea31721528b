#pragma once
// MemoryStore: committed preferences held in memory only, for runs without a data folder
// (unit tests of other modules, or when the data folder cannot be written). Commits always
// succeed and last as long as the store.

#include "engine/prefs/preference_store.h"

namespace engine {

class MemoryStore final : public PreferenceStore {
 public:
  /// Starts with `initial` as the committed values (copied).
  explicit MemoryStore(PreferenceMap initial = {}) : committed_(std::move(initial)) {}

  PreferenceMap LoadAll() override { return committed_; }
  CommitResult Commit(const PreferenceChanges& changes, Durability durability) override;
  bool persistent() const override { return false; }
  std::string name() const override { return "memory"; }

 private:
  PreferenceMap committed_;
};

}  // namespace engine
