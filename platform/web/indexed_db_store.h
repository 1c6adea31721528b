#pragma once
// IndexedDbStore: committed preferences in the browser's IndexedDB (database "splash-rider",
// object store "preferences", one record per key: {type: "int" | "float" | "string", value}).
//
// IndexedDB answers asynchronously while the engine reads its preferences once, at start:
// the page's start-up script (preferences_preload.js) reads every record before the module's
// main runs, and LoadAll returns that snapshot. A commit is one readwrite transaction, which
// IndexedDB applies whole or not at all; it finishes after the call returns, and a transaction
// that fails is reported in one log line (the values stay in memory, the game goes on). As on
// the desktop, a reload or a closed tab loses at most the commit of the last frame.

#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"

namespace platform {

class IndexedDbStore final : public engine::PreferenceStore {
 public:
  /// The store on the snapshot the start-up script read, or null after one log line when
  /// IndexedDB could not be opened or read (private browsing, a damaged database): the engine
  /// then keeps preferences in memory.
  static std::unique_ptr<IndexedDbStore> Open();

  engine::PreferenceMap LoadAll() override;
  engine::CommitResult Commit(const engine::PreferenceChanges& changes, engine::Durability durability) override;
  bool persistent() const override { return true; }
  std::string name() const override { return "IndexedDB splash-rider/preferences"; }

 private:
  explicit IndexedDbStore(std::string snapshot) : snapshot_(std::move(snapshot)) {}
  std::string snapshot_;  // JSON: {key: {type, value}}, dropped once loaded
};

}  // namespace platform
