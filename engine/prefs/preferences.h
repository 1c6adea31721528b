#pragma once
// Preferences: typed int, float and string values under string keys, saved across runs.
//
// Every value lives in memory; reads never touch storage. Writes land in memory at once and
// are collected into one batch, which the engine commits in one transaction at the end of
// every frame that changed something (CommitIfChanged), and durably at pause, quit, Save and
// destruction. A crash of the process therefore loses at most the frame it happened in.
//
// Reading a key that holds another type gives the fallback, as if the key were absent.
// Writing the value a key already holds changes nothing and commits nothing.
//
// When a commit fails (a full disk, a folder that cannot be written, a file locked by
// another process) the values stay in memory, the game goes on, and the failure is logged
// once; the batch is kept and retried at the next commit, and a line is logged when writing
// works again. Nothing written is dropped while the process lives. A store opened read-only
// is never asked to commit: its values are played with in memory.
//
// Used from the game thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"

namespace engine {

class Preferences {
 public:
  /// Takes ownership of `store` and reads every committed value from it now.
  explicit Preferences(std::unique_ptr<PreferenceStore> store);
  /// Commits what is still pending (durably).
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// Sets `key` to a value of that type, replacing a value of any type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);

  /// The value under `key`, or `fallback` when the key is absent or holds another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;

  /// Whether `key` holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// Removes `key`; nothing happens when it is absent.
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();

  /// Commits pending changes and waits for storage; true when everything is stored.
  bool Save();
  /// Commits this frame's changes in one transaction when there are any (end of frame).
  void CommitIfChanged();

  /// Keys changed since the last successful commit (DeleteAll counts as one).
  int pendingCount() const;
  /// Whether values outlive the process (false when running from memory only).
  bool persistent() const { return store_->persistent(); }
  /// Whether the last commit failed and changes are waiting in memory.
  bool writeFailing() const { return failing_; }

 private:
  void Set(std::string_view key, PreferenceValue value);
  const PreferenceValue* Find(std::string_view key) const;
  void Commit(Durability durability);
  void NoteResult(const CommitResult& result);

  std::unique_ptr<PreferenceStore> store_;
  PreferenceMap values_;
  PreferenceChanges pending_;
  // Set by a write and cleared by a commit attempt: a failing store is retried only when
  // something new arrives, not every frame.
  bool changedSinceAttempt_ = false;
  bool failing_ = false;
};

}  // namespace engine
