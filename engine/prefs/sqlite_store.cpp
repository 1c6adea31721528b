/*
 * Stores preferences as rows of one SQLite table, with the value's type beside it. Open checks the
 * file through OpenDatabase, moves a damaged one aside and tries once more, then prepares the
 * statements that the store reuses for its whole life. LoadAll decodes rows into a map, and Commit
 * applies a batch inside one transaction, with a checkpoint after it when durability is asked for.
 * Run executes those prepared statements and leaves SQLite's message in lastError_, which Failure
 * turns into the result.
 */
#include "engine/prefs/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

// sqlite3_close refuses to close a connection that still has unfinalized statements, so every
// Statement must be destroyed before its Database.
void SqliteStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

namespace {

// Stored in the kind column; equal to the index of the type in PreferenceValue.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Damaged makes Open move the file aside and start afresh; Failed, such as a missing permission,
// leaves the file where it is.
enum class Outcome { Opened, Damaged, Failed };

// Holds a connection only when the outcome is Opened; otherwise reason says what went wrong.
struct Opening {
  Outcome outcome = Outcome::Failed;
  SqliteStore::Database db;
  std::string reason;
};

// Extended result codes keep the primary code in their low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Opening FailedOpening(int rc, sqlite3* db) {
  // SQLite gives no handle when it cannot allocate one, so the text then comes from the code
  // alone. The message is copied into the result before the caller's connection closes.
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, nullptr, message};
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
    // Copied now because SQLite's text dies with the statement at return.
    out = text ? text : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Turns the byte limit into whole pages, rounding down: 1000000 bytes at 4096 per page gives 244
// pages. A limit below one page is raised to 1, and the floor of 512 keeps an unreadable page size
// from dividing by zero. SQLite does not store this limit in the file, so it is set at each
// opening.
int LimitSize(sqlite3* db, std::int64_t maxBytes) {
  std::string pageSize;
  if (int rc = QueryText(db, "PRAGMA page_size", pageSize); rc != SQLITE_OK) return rc;
  const std::int64_t pages = std::max<std::int64_t>(1, maxBytes / std::max<std::int64_t>(512, std::strtoll(pageSize.c_str(), nullptr, 10)));
  std::string ignored;
  return QueryText(db, ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), ignored);
}

Opening OpenDatabase(const SqliteStoreConfig& config) {
  sqlite3* raw = nullptr;
  // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at once.
  int rc = sqlite3_open_v2(config.path.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteStore::Database db(raw);
  if (rc != SQLITE_OK) return FailedOpening(rc, db.get());

  // Until the file is known to be sound, closing must not checkpoint: that would write into a
  // damaged file and delete its WAL, both of which are kept aside untouched.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Checked before anything is written. The first page read catches a file that is not a
  // database; the quick check catches damaged pages the loader might not touch.
  std::string text;
  if (rc = QueryText(raw, "PRAGMA quick_check", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  // A sound file, including a new empty one, yields the single row "ok"; otherwise the first row
  // describes a problem.
  if (text != "ok") return {Outcome::Damaged, nullptr, "quick check: " + text};
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  if (rc = QueryText(raw, "PRAGMA journal_mode=WAL", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  // Without WAL (a file system without shared memory) commits stay atomic, only slower.
  if (text != "wal") log::Warning("preferences: " + config.path.string() + " cannot use WAL mode; using " + text);
  if (rc = QueryText(raw, "PRAGMA synchronous=NORMAL", text); rc != SQLITE_OK) return FailedOpening(rc, raw);
  // The value column has no declared type, so SQLite keeps integers, floats and text as they were
  // bound instead of converting them. DecodeValue relies on this.
  rc = sqlite3_exec(raw,
                    "CREATE TABLE IF NOT EXISTS prefs("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FailedOpening(rc, raw);
  if (config.maxBytes > 0) {
    if (rc = LimitSize(raw, config.maxBytes); rc != SQLITE_OK) return FailedOpening(rc, raw);
  }
  return {Outcome::Opened, std::move(db), {}};
}

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// A name beside `file` that no file has yet, so an earlier damaged copy is never overwritten.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcTimestamp();
  fs::path candidate(base);
  std::error_code ec;
  // The second clash within one second gets "-2", then "-3". A leftover WAL alone also blocks a
  // name, since it would otherwise be paired with the wrong database.
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(WithSuffix(candidate, "-wal"), ec); ++n) {
    candidate = fs::path(base + "-" + std::to_string(n));
  }
  return candidate;
}

// Renames the file and its WAL aside; the WAL must not be replayed onto the fresh file.
// The -shm file is only an index of the WAL and is rebuilt, so it is removed.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = FreeAsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = "cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  const fs::path wal = WithSuffix(file, "-wal");
  if (fs::exists(wal, ec)) {
    // The WAL takes the new base name plus "-wal", so SQLite still finds it when the moved file is
    // opened.
    fs::rename(wal, WithSuffix(aside, "-wal"), ec);
    if (ec) {
      error = "cannot rename " + wal.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  fs::remove(WithSuffix(file, "-shm"), ec);
  return aside;
}

// Expects the column order of LoadAll's query: key, kind, value. Gives nullopt for an unknown kind
// or a value whose storage type does not fit its kind, which LoadAll counts as skipped.
std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kInt: {
      // Read as 64 bits so that 2147483648 is refused rather than wrapped to a negative int.
      const sqlite3_int64 v = sqlite3_column_int64(row, 2);
      if (type != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
          v > std::numeric_limits<int>::max())
        return std::nullopt;
      return PreferenceValue(static_cast<int>(v));
    }
    case kFloat:
      // SQLite stores NaN as NULL.
      if (type == SQLITE_NULL) return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
      // A whole number is accepted under the float kind: 3 loads as 3.0f.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      return PreferenceValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case kString: {
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
      // The explicit byte count keeps embedded zero bytes, and an empty value may come back as a
      // null pointer.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
      return PreferenceValue(std::string(bytes ? bytes : "", sqlite3_column_bytes(row, 2)));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const SqliteStoreConfig& config, std::string& error) {
  Opening opening = OpenDatabase(config);
  if (opening.outcome == Outcome::Damaged) {
    opening.db.reset();  // closed before the rename
    const auto aside = MoveAside(config.path, error);
    if (!aside) {
      error = config.path.string() + " is damaged (" + opening.reason + ") and " + error;
      return nullptr;
    }
    log::Warning("preferences: " + config.path.string() + " is damaged (" + opening.reason +
                 "); moved it to " + aside->string() + " and started a fresh file");
    // Tried only once more; a second failure of any sort is returned as an error.
    opening = OpenDatabase(config);
  }
  if (opening.outcome != Outcome::Opened) {
    error = "cannot open " + config.path.string() + ": " + opening.reason;
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. If preparing fails, destroying the
  // store releases the statements made so far and the connection.
  std::unique_ptr<SqliteStore> store(new SqliteStore(config.path, std::move(opening.db)));
  if (!store->PrepareStatements(error)) return nullptr;
  return store;
}

SqliteStore::SqliteStore(fs::path path, Database db) : path_(std::move(path)), db_(std::move(db)) {}
SqliteStore::~SqliteStore() = default;

// Needs the prefs table to exist already, because SQLite resolves table names while preparing.
// BEGIN IMMEDIATE takes the write lock at once, so a competing writer shows up before any row is
// changed.
bool SqliteStore::PrepareStatements(std::string& error) {
  const std::pair<Statement*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&clear_, "DELETE FROM prefs"},
      {&checkpoint_, "PRAGMA wal_checkpoint(PASSIVE)"},
  };
  for (const auto& [slot, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that these statements are kept for long reuse.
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
  // The body sets rc back to SQLITE_OK so the next row is fetched; the loop ends with SQLITE_DONE
  // or an error code. After an error, the rows read so far are still returned.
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

// An empty batch skips the transaction, yet a Durable call still checkpoints. If only the
// checkpoint fails, the rows are already committed; Preferences keeps the batch and sends it
// again, which is harmless because the same writes and deletions give the same table.
CommitResult SqliteStore::Commit(const PreferenceChanges& changes, Durability durability) {
  if (!changes.empty()) {
    if (!Run(begin_.get())) return Failure();
    if (!ApplyChanges(changes) || !Run(commit_.get())) {
      // Built before the rollback, whose own failure would overwrite lastError_.
      const CommitResult failure = Failure();
      // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit
      // is then on again, and a ROLLBACK would fail for want of a transaction.
      if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
      return failure;
    }
  }
  // With synchronous=NORMAL a checkpoint syncs the WAL before it and the database after it.
  if (durability == Durability::Durable && !Run(checkpoint_.get())) return Failure();
  return {};
}

bool SqliteStore::ApplyChanges(const PreferenceChanges& changes) {
  // The clear must come first, or it would wipe the entries written after DeleteAll.
  if (changes.clearFirst && !Run(clear_.get())) return false;
  for (const auto& [key, value] : changes.entries) {
    if (!(value ? WriteEntry(key, *value) : DeleteEntry(key))) return false;
  }
  return true;
}

// SQLITE_STATIC makes SQLite use the caller's bytes without copying, so key and value must stay
// unchanged until Run has cleared the bindings.
bool SqliteStore::WriteEntry(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* s = upsert_.get();
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // Every finite float fits a double exactly, so casting back on load restores the same number.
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
  // Taken before further calls on the connection can replace the message.
  if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

// Meaningful only right after a failed Run, since lastError_ is not cleared on success.
CommitResult SqliteStore::Failure() const {
  return {false, "cannot write " + path_.string() + ": " + lastError_};
}

}  // namespace engine
