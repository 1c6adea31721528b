#pragma once
// PreferenceStore: where committed preferences live. Preferences keeps every value in memory
// and hands a store one batch of changes per commit; the store applies the batch atomically
// (all of it or none of it). SQLite is the desktop backend (engine/backends/desktop/), MemoryStore
// the one for runs without a data folder, IndexedDB the browser's (platform/web/). The engine is
// handed its store in EngineConfig::backends.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// One preference: an int, a float or a string. The type is part of the value.
using PreferenceValue = std::variant<int, float, std::string>;

/// Keyed values; std::less<> lets callers look up with a string_view.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The changes of one commit. With `clearFirst` every stored key is deleted before the
/// entries apply; an entry without a value deletes its key.
struct PreferenceChanges {
  bool clearFirst = false;
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> entries;

  bool empty() const { return !clearFirst && entries.empty(); }
};

/// How hard a commit tries: Frame survives a crash of the process, Durable also survives a
/// crash of the machine (it waits for the storage device).
enum class Durability { Frame, Durable };

/// What a commit did. On failure nothing of the batch was applied; `error` is one line.
struct CommitResult {
  bool ok = true;
  std::string error;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  /// Every committed value. Called once, when Preferences takes the store.
  virtual PreferenceMap LoadAll() = 0;
  /// Applies `changes` in one transaction; not retained. An empty batch with Durable still
  /// makes earlier commits durable.
  virtual CommitResult Commit(const PreferenceChanges& changes, Durability durability) = 0;
  /// Whether commits outlive the process (false for the memory store).
  virtual bool persistent() const = 0;
  /// Whether the store was opened for reading only: its values load, commits are refused.
  virtual bool readOnly() const { return false; }
  /// What to name the store in log lines (a file path, or "memory").
  virtual std::string name() const = 0;
};

/// Name of the preference file inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.db";

}  // namespace engine
