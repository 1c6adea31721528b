#pragma once
// The files SQLite keeps beside a preference database in WAL mode, and the checks the store
// makes on them before it opens the database:
//
//   prefs.db      the database
//   prefs.db-wal  commits not yet copied into the database (the write-ahead log)
//   prefs.db-shm  an index of the WAL, rebuilt from it whenever it is missing
//
// SQLite trusts these files silently: a WAL beside a missing or emptied database, or a WAL
// whose header is damaged, is dropped without a word and the values it held are gone. The
// store checks for both first, so that the player is told and the files are kept aside.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// `database` with `suffix` appended to its file name ("-wal", "-shm", ".damaged-…").
std::filesystem::path BesideDatabase(const std::filesystem::path& database, const std::string& suffix);
/// The database's write-ahead log and its index.
std::filesystem::path WalOf(const std::filesystem::path& database);
std::filesystem::path IndexOf(const std::filesystem::path& database);

/// Size of `file` in bytes; 0 when it is absent or cannot be read.
std::uintmax_t FileSize(const std::filesystem::path& file);

/// Whether the first 32 bytes of `wal` are a sound WAL header (magic number, format version,
/// page size and the header's own checksum). An empty file is a sound, empty WAL.
bool WalHeaderIsSound(const std::filesystem::path& wal);

/// A name beside `database` that no file has yet, stamped with the UTC time, so an earlier
/// damaged copy is never overwritten: prefs.db.damaged-20261223-101500[-N].
std::filesystem::path FreeAsideName(const std::filesystem::path& database);

/// Renames `database` (when it exists) and its WAL (when it exists) to `aside` and
/// `aside`-wal, and removes the index. Returns false with `error` (one line) when a rename
/// fails.
bool MoveAside(const std::filesystem::path& database, const std::filesystem::path& aside, std::string& error);

/// Renames only the WAL of `database` to `aside`-wal and removes the index; the database
/// stays. Returns false with `error` (one line) when the rename fails.
bool MoveWalAside(const std::filesystem::path& database, const std::filesystem::path& aside, std::string& error);

/// A WAL or index that this process may not write while it may write the database (left by
/// a run that opened a write-protected file: SQLite gives them the database's permissions)
/// blocks every later write. They are made writable again; an index that stays protected is
/// removed, as SQLite rebuilds it from the WAL.
void RepairPermissionsBeside(const std::filesystem::path& database);

/// Whether `file` begins with the header of an SQLite database.
bool HasDatabaseHeader(const std::filesystem::path& file);

/// A "file:" URI naming `database`, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& database, const std::string& query);

}  // namespace engine
