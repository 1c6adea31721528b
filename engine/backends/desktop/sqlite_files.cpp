/*
 * Names, checks, moves and repairs the database, WAL and index files through the file system,
 * without calling SQLite. The store runs the WAL check and the permission repair before it opens
 * the database, and it closes a damaged database before moving it. Moves start from a name given
 * by FreeAsideName, and WalOf applied to that name keeps a moved log paired with its database.
 * Failures come back as return values: the file system calls that can fail here take an
 * error_code.
 */
#include "engine/backends/desktop/sqlite_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kWalMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kWalMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kWalFormatVersion = 3007000;
constexpr std::size_t kWalHeaderBytes = 32;

std::uint32_t ReadBigEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

std::uint32_t ReadLittleEndian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[1]} << 8) |
         std::uint32_t{bytes[0]};
}

// SQLite's WAL checksum over the first 24 header bytes, read as 32-bit words in the byte
// order that the magic number names.
std::array<std::uint32_t, 2> HeaderChecksum(const unsigned char* header, bool bigEndian) {
  // Each sum feeds the other, and s1 uses the s0 just updated: words 1, 2, 3, 4 give s0=1, s1=3,
  // then s0=7, s1=14. Unsigned overflow wraps, as the checksum requires.
  std::uint32_t s0 = 0, s1 = 0;
  for (std::size_t i = 0; i < 24; i += 8) {
    const std::uint32_t x0 = bigEndian ? ReadBigEndian(header + i) : ReadLittleEndian(header + i);
    const std::uint32_t x1 = bigEndian ? ReadBigEndian(header + i + 4) : ReadLittleEndian(header + i + 4);
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
  return {s0, s1};
}

// A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is 992
// and fails.
bool IsPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return fs::exists(fs::symlink_status(file, ec));
}

bool Rename(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
  return !ec;
}

}  // namespace

fs::path BesideDatabase(const fs::path& database, const std::string& suffix) {
  return fs::path(database.string() + suffix);
}
fs::path WalOf(const fs::path& database) { return BesideDatabase(database, "-wal"); }
fs::path IndexOf(const fs::path& database) { return BesideDatabase(database, "-shm"); }

std::uintmax_t FileSize(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

bool WalHeaderIsSound(const fs::path& wal) {
  const std::uintmax_t size = FileSize(wal);
  // A missing WAL passes too, because FileSize reports 0 for it; a file of 1 to 31 bytes fails on
  // the next line.
  if (size == 0) return true;
  if (size < kWalHeaderBytes) return false;
  std::array<unsigned char, kWalHeaderBytes> header{};
  std::ifstream in(wal, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  const std::uint32_t magic = ReadBigEndian(header.data());
  if (magic != kWalMagicLittleEndian && magic != kWalMagicBigEndian) return false;
  if (ReadBigEndian(header.data() + 4) != kWalFormatVersion) return false;
  const std::uint32_t pageSize = ReadBigEndian(header.data() + 8);
  // A page size of 65536 is stored as 1.
  if (pageSize != 1 && !IsPageSize(pageSize)) return false;
  // Only the checksummed words follow the byte order named by the magic number; the header fields
  // and the stored checksum are big-endian in both variants.
  const auto checksum = HeaderChecksum(header.data(), magic == kWalMagicBigEndian);
  return checksum[0] == ReadBigEndian(header.data() + 24) && checksum[1] == ReadBigEndian(header.data() + 28);
}

fs::path FreeAsideName(const fs::path& database) {
  const std::string base = database.string() + ".damaged-" + UtcTimestamp();
  fs::path candidate(base);
  // Both names must be free, since the WAL moves along with the database. A second call within the
  // same second, after the first name was used, gets the suffix -2.
  for (int n = 2; Exists(candidate) || Exists(WalOf(candidate)); ++n) candidate = fs::path(base + "-" + std::to_string(n));
  return candidate;
}

bool MoveAside(const fs::path& database, const fs::path& aside, std::string& error) {
  if (Exists(database) && !Rename(database, aside, error)) return false;
  // The WAL must not be replayed onto the fresh file; the index is only rebuilt from it.
  if (Exists(WalOf(database)) && !Rename(WalOf(database), WalOf(aside), error)) return false;
  std::error_code ec;
  fs::remove(IndexOf(database), ec);
  return true;
}

bool MoveWalAside(const fs::path& database, const fs::path& aside, std::string& error) {
  // Unlike in MoveAside, a missing WAL is a failure here, and the index is then left in place.
  if (!Rename(WalOf(database), WalOf(aside), error)) return false;
  std::error_code ec;
  fs::remove(IndexOf(database), ec);
  return true;
}

namespace {

// Gives `file` the permission bits of the database, with the owner's read and write added.
bool MakeWritableLike(const fs::path& file, const fs::path& database) {
  if (!Exists(file) || access(file.c_str(), W_OK) == 0) return true;
  struct stat databaseStat {};
  // The mask drops the file type bits from st_mode. A database with mode 0460, writable through
  // its group, gives 0660. The last access call confirms that the new mode really lets this
  // process write.
  return stat(database.c_str(), &databaseStat) == 0 &&
         chmod(file.c_str(), (databaseStat.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0 && access(file.c_str(), W_OK) == 0;
}

}  // namespace

void RepairPermissionsBeside(const fs::path& database) {
  // When the database itself is missing or not writable, the files beside it keep their
  // permissions.
  if (access(database.c_str(), W_OK) != 0) return;
  // The result is ignored because the WAL may hold the only copy of recent commits, so it is never
  // removed as the index is.
  MakeWritableLike(WalOf(database), database);
  if (!MakeWritableLike(IndexOf(database), database)) {
    std::error_code ec;
    fs::remove(IndexOf(database), ec);
  }
}

bool HasDatabaseHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char bytes[sizeof kHeader] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(bytes, sizeof bytes) && std::equal(bytes, bytes + sizeof bytes, kHeader);
}

std::string FileUri(const fs::path& database, const std::string& query) {
  std::string uri = "file:";
  for (const char c : database.string()) {
    // An unescaped ? would start the query and # the fragment, and a bare % could be read as an
    // escape: a?b%.db becomes a%3Fb%25.db.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return query.empty() ? uri : uri + "?" + query;
}

}  // namespace engine
