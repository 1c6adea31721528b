#include "engine/backends/desktop/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/backends/desktop/sqlite_files.h"

namespace engine {
namespace fs = std::filesystem;

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

// Stored in the kind column; equal to the index of the type in PreferenceValue.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

enum class Outcome { Opened, Damaged, ReadOnly, Failed };

struct Opening {
  Outcome outcome = Outcome::Failed;
  SqliteStore::Database db;
  std::string reason;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opening FailedOpening(int rc, sqlite3* db) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  const Outcome outcome = IsDamage(rc)                   ? Outcome::Damaged
                          : primary == SQLITE_READONLY   ? Outcome::ReadOnly
                          : primary == SQLITE_CANTOPEN   ? Outcome::ReadOnly
                                                         : Outcome::Failed;
  return {outcome, nullptr, message};
}

// Runs a statement and reads the first column of its first row as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStore::Statement statement(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    out = text ? text : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int LimitSize(sqlite3* db, std::int64_t maxBytes) {
  std::string pageSize;
  if (int rc = QueryText(db, "PRAGMA page_size", pageSize); rc != SQLITE_OK) return rc;
  const std::int64_t pages = std::max<std::int64_t>(1, maxBytes / std::max<std::int64_t>(512, std::strtoll(pageSize.c_str(), nullptr, 10)));
  std::string ignored;
  return QueryText(db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), ignored);
}

// Opens the file and checks it before anything is written. The first page read catches a
// file that is not a database; the quick check catches damaged pages the loader might not
// touch. Until the file is known to be sound, closing must not checkpoint: that would write
// into a damaged file and delete its WAL, both of which are kept aside untouched.
Opening OpenChecked(const std::string& name, int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteStore::Database db(raw);
  if (rc != SQLITE_OK) return FailedOpening(rc, db.get());
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string text;
  if (rc = QueryText(raw, "PRAGMA quick_check", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  if (text != "ok") return {Outcome::Damaged, nullptr, "quick check: " + text};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Outcome::Opened, std::move(db), {}};
}

Opening OpenForWriting(const SqliteStoreConfig& config) {
  Opening opening = OpenChecked(config.path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (opening.outcome != Outcome::Opened) return opening;
  sqlite3* raw = opening.db.get();
  // SQLite opens a write-protected file for reading without saying so.
  if (sqlite3_db_readonly(raw, "main") == 1) return {Outcome::ReadOnly, nullptr, "the file is write-protected"};

  std::string text;
  int rc = QueryText(raw, "PRAGMA journal_mode=WAL", text);
  if (rc != SQLITE_OK) return FailedOpening(rc, raw);
  // Without WAL (a file system without shared memory) commits stay atomic, only slower.
  if (text != "wal") log::Warning("preferences: " + config.path.string() + " cannot use WAL mode; using " + text);
  // A checkpoint every 256 pages (1 MB) keeps the WAL from taking a small disk's last space,
  // and after it the WAL shrinks back to 256 KB instead of keeping its largest size.
  if (rc = QueryText(raw, "PRAGMA wal_autocheckpoint=256", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  if (rc = QueryText(raw, "PRAGMA journal_size_limit=262144", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  if (rc = QueryText(raw, "PRAGMA synchronous=NORMAL", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  rc = sqlite3_exec(raw,
                    "CREATE TABLE IF NOT EXISTS prefs("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailedOpening(rc, raw);
  if (config.maxBytes > 0) {
    if (rc = LimitSize(raw, config.maxBytes); rc != SQLITE_OK) return FailedOpening(rc, raw);
  }
  return opening;
}

// A file that cannot be written is still read, so the player keeps their progress on screen.
// On read-only media SQLite may be unable to make the WAL's index; without a WAL nothing is
// lost by treating the file as immutable.
Opening OpenForReading(const fs::path& path) {
  Opening opening = OpenChecked(FileUri(path, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (opening.outcome == Outcome::Opened || FileSize(WalOf(path)) > 0) return opening;
  return OpenChecked(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// A WAL beside a missing or emptied database, or one whose header is damaged, would be
// dropped by SQLite in silence. It is moved aside (with the emptied file) and reported.
void SetAsideAnUnreadableWal(const fs::path& database) {
  const std::uintmax_t walBytes = FileSize(WalOf(database));
  if (walBytes == 0) return;
  const bool orphaned = FileSize(database) == 0;
  // A WAL beside a file that is no database follows that file aside when it is found damaged.
  if (!orphaned && (WalHeaderIsSound(WalOf(database)) || !HasDatabaseHeader(database))) return;

  const fs::path aside = FreeAsideName(database);
  std::string error;
  const bool moved = orphaned ? MoveAside(database, aside, error) : MoveWalAside(database, aside, error);
  const std::string what =
      orphaned ? database.string() + " is missing or empty beside its WAL of " + std::to_string(walBytes) +
                     " bytes, which cannot be read alone, so the saved progress is lost"
               : "the WAL beside " + database.string() + " has a damaged header, so the changes since its last checkpoint are lost";
  log::Warning("preferences: " + what + (moved ? "; moved it to " + WalOf(aside).string() : "; " + error));
}

std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kInt: {
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
          v > std::numeric_limits<int>::max())
        return std::nullopt;
      return PreferenceValue(static_cast<int>(v));
    }
    case kFloat:
      // SQLite stores NaN as NULL.
      if (type == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      return PreferenceValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case kString: {
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
      return PreferenceValue(std::string(bytes ? bytes : "", sqlite3_column_bytes(row, 2)));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const SqliteStoreConfig& config, std::string& error) {
  SetAsideAnUnreadableWal(config.path);
  RepairPermissionsBeside(config.path);
  Opening opening = OpenForWriting(config);
  if (opening.outcome == Outcome::Damaged) {
    opening.db.reset();  // closed before the rename
    const fs::path aside = FreeAsideName(config.path);
    if (!MoveAside(config.path, aside, error)) {
      error = config.path.string() + " is damaged (" + opening.reason + ") and " + error;
      return nullptr;
    }
    log::Warning("preferences: " + config.path.string() + " is damaged (" + opening.reason +
                 "); moved it to " + aside.string() + " and started a fresh file");
    opening = OpenForWriting(config);
  }
  const bool readOnly = opening.outcome == Outcome::ReadOnly && FileSize(config.path) > 0;
  if (readOnly) {
    const std::string refusal = opening.reason;
    opening = OpenForReading(config.path);
    if (opening.outcome == Outcome::Opened) {
      log::Warning("preferences: " + config.path.string() + " cannot be written (" + refusal +
                   "); playing with its saved values, but this run's progress will not be kept");
    }
  }
  if (opening.outcome != Outcome::Opened) {
    error = "cannot open " + config.path.string() + ": " + opening.reason;
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(config.path, std::move(opening.db), readOnly));
  if (!store->PrepareStatements(error)) return nullptr;
  return store;
}

SqliteStore::SqliteStore(fs::path path, Database db, bool readOnly)
    : path_(std::move(path)), db_(std::move(db)), readOnly_(readOnly) {}
SqliteStore::~SqliteStore() = default;

bool SqliteStore::PrepareStatements(std::string& error) {
  const std::pair<Statement*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&clear_, "DELETE FROM prefs"},
      {&checkpoint_, "PRAGMA wal_checkpoint(PASSIVE)"},
      {&truncateWal_, "PRAGMA wal_checkpoint(TRUNCATE)"},
  };
  for (const auto& [slot, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      error = "cannot prepare statements on " + path_.string() + ": " + sqlite3_errmsg(db_.get());
      sqlite3_finalize(raw);
      return false;
    }
    slot->reset(raw);
  }
  return true;
}

PreferenceMap SqliteStore::LoadAll() {
  PreferenceMap values;
  sqlite3_stmt* raw = nullptr;
  Statement select;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  select.reset(raw);
  int skipped = 0;
  std::string firstSkipped;
  while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(raw, 0));
    std::string key(keyBytes ? keyBytes : "", sqlite3_column_bytes(raw, 0));
    if (auto value = DecodeValue(raw)) {
      values.insert_or_assign(std::move(key), std::move(*value));
    } else if (skipped++ == 0) {
      firstSkipped = std::move(key);
    }
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_DONE) {
    log::Error("preferences: cannot read " + path_.string() + ": " + sqlite3_errmsg(db_.get()));
  }
  if (skipped > 0) {
    log::Warning("preferences: " + path_.string() + ": ignored " + std::to_string(skipped) +
                 " entries of an unknown type (first: '" + firstSkipped + "'); they stay in the file");
  }
  return values;
}

CommitResult SqliteStore::Commit(const PreferenceChanges& changes, Durability durability) {
  if (readOnly_) return {false, path_.string() + " is read-only"};
  if (TryCommit(changes, durability)) return {};
  // A full disk is often full of our own WAL: frames of every commit since the last
  // checkpoint, which a failed commit never reaches. Copying them into the database and
  // truncating the WAL frees that space for the retry.
  const CommitResult failure = Failure();
  if (ShrinkWal() && TryCommit(changes, durability)) return {};
  return failure;
}

bool SqliteStore::TryCommit(const PreferenceChanges& changes, Durability durability) {
  if (!changes.empty()) {
    if (!Run(begin_.get())) return false;
    if (!ApplyChanges(changes) || !Run(commit_.get())) {
      const std::string error = lastError_;
      if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
      lastError_ = error;
      return false;
    }
  }
  // With synchronous=NORMAL a checkpoint syncs the WAL before it and the database after it.
  return durability == Durability::Frame || Run(checkpoint_.get());
}

bool SqliteStore::ShrinkWal() {
  const std::string error = lastError_;
  const bool shrunk = Run(truncateWal_.get());
  lastError_ = error;
  return shrunk;
}

bool SqliteStore::ApplyChanges(const PreferenceChanges& changes) {
  if (changes.clearFirst && !Run(clear_.get())) return false;
  for (const auto& [key, value] : changes.entries) {
    if (!(value ? WriteEntry(key, *value) : DeleteEntry(key))) return false;
  }
  return true;
}

bool SqliteStore::WriteEntry(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* s = upsert_.get();
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(s, 3, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(s, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return Run(s);
}

bool SqliteStore::DeleteEntry(const std::string& key) {
  sqlite3_bind_text64(erase_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return Run(erase_.get());
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

CommitResult SqliteStore::Failure() const {
  return {false, "cannot write " + path_.string() + ": " + lastError_};
}

}  // namespace engine
