#pragma once
// SqliteStore: the desktop preference store, one SQLite file in WAL mode.
//
// Frame commits run with synchronous=NORMAL: in WAL mode a commit is then safe against a crash
// of the process (the write is in the WAL before COMMIT returns) and costs no fsync. A Durable
// commit also checkpoints, which syncs the WAL and the database file to the device.
//
// A file that is not a database, or fails SQLite's quick check, is renamed aside with a UTC
// timestamp (prefs.db.damaged-20261223-101500; its -wal follows it, the -shm index is dropped)
// and a fresh file is started, with one warning naming both files. A WAL that cannot be read
// (beside a missing or emptied file, or with a damaged header) is set aside the same way.
// Nothing is ever deleted.
//
// A file that cannot be written (a write-protected file, a read-only folder or medium) is
// opened for reading: the run plays with its values, commits nothing, and one warning says
// that progress will not be kept. A commit that fails (a full disk) truncates the WAL into
// the file and tries once more, so space held by the WAL itself is given back.
//
// Keys and values are bound as SQL parameters. Table: prefs(key TEXT PRIMARY KEY, kind, value).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteStoreConfig {
  std::filesystem::path path;
  /// Largest size of the file in bytes (0: no limit). A commit that would grow it further
  /// fails as it would on a full disk.
  std::int64_t maxBytes = 0;
};

class SqliteStore final : public PreferenceStore {
 public:
  /// Opens or creates the file, moving a damaged one aside first. Returns null and fills
  /// `error` (one line) when the file cannot be opened or created at all.
  static std::unique_ptr<SqliteStore> Open(const SqliteStoreConfig& config, std::string& error);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Entries of an unknown kind are skipped with one log line and left in the file.
  PreferenceMap LoadAll() override;
  CommitResult Commit(const PreferenceChanges& changes, Durability durability) override;
  bool persistent() const override { return !readOnly_; }
  bool readOnly() const override { return readOnly_; }
  std::string name() const override { return path_.string(); }

  /// Owning handles of a connection and of a prepared statement.
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, CloseDatabase>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

 private:
  SqliteStore(std::filesystem::path path, Database db, bool readOnly);
  bool PrepareStatements(std::string& error);
  bool TryCommit(const PreferenceChanges& changes, Durability durability);
  /// Checkpoints the whole WAL into the file and truncates it; keeps the last error.
  bool ShrinkWal();
  bool ApplyChanges(const PreferenceChanges& changes);
  bool WriteEntry(const std::string& key, const PreferenceValue& value);
  bool DeleteEntry(const std::string& key);
  /// Steps a statement to its end and resets it; on failure keeps SQLite's message.
  bool Run(sqlite3_stmt* statement);
  CommitResult Failure() const;

  std::filesystem::path path_;
  Database db_;
  // Declared after db_: statements are finalized before the database closes.
  Statement begin_, commit_, rollback_, upsert_, erase_, clear_, checkpoint_, truncateWal_;
  bool readOnly_ = false;
  std::string lastError_;
};

}  // namespace engine
