#pragma once
// IndexedDbStore: committed preferences in the browser's IndexedDB (database "splash-rider",
// object store "preferences", one record per key: {type: "int" | "float" | "string", value}).
//
// IndexedDB answers asynchronously while the engine reads its preferences once, at start:
// the page's start-up script (preferences_preload.js) reads every record before the module's
// main runs, and LoadAll returns that snapshot. A commit is one readwrite transaction, which
// IndexedDB applies whole or not at all. As on the desktop, a reload or a closed tab loses at
// most the commit of the last frame.
//
// Failures reach Preferences, which keeps its batch, logs one line and retries (preferences.h):
//   - a transaction IndexedDB refuses at once (a closed database) fails that Commit;
//   - one that fails later (aborted, over quota) finishes after its Commit returned success,
//     so the store keeps every batch until IndexedDB says it landed; the next Commit learns of
//     the failure, writes the lost batches again (with the later ones over them, in order)
//     together with its own, and returns the failure;
//   - after a failure, Commits keep failing until a transaction sent since has landed, so a
//     store that keeps failing is reported once, and "works again" means written.

#include <deque>
#include <memory>
#include <optional>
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
  // A batch handed to IndexedDB whose transaction has not been seen to land.
  struct SentBatch {
    int id = 0;
    engine::PreferenceChanges changes;
  };

  explicit IndexedDbStore(std::string snapshot) : snapshot_(std::move(snapshot)) {}
  /// Takes the transactions that settled since the last call; the error of a failed one, or "".
  std::string TakeSettledTransactions();
  /// Sends `batch` as one transaction; "" when IndexedDB took it, else why it refused.
  std::string Send(engine::PreferenceChanges batch, engine::Durability durability);

  std::string snapshot_;                          // JSON: {key: {type, value}}, dropped once loaded
  std::deque<SentBatch> unsettled_;               // oldest first
  std::optional<engine::PreferenceChanges> lost_;  // to be written again with the next batch
  int nextId_ = 1;
  bool recovering_ = false;          // a commit failed and none sent since has landed
  std::optional<int> firstRetryId_;  // the first batch sent since the failure
};

}  // namespace platform
